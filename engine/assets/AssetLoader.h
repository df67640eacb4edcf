#pragma once
// The asset loader: loads templates, texts and pictures by path, synchronously or
// asynchronously, and hands out AssetHandles.
//
//   AssetLoader assets;                                     // base path "": the content root
//   auto h = assets.LoadSync("Assets/Resources/UI/X.prefab");
//   if (h->object()) { GameObject* screen = h->Instantiate(layer); h->BindTo(screen); }
//
//   auto a = assets.LoadAsync("UI/X");
//   a->AddCompletionListener([](AssetHandle& done) { if (done.object()) done.Instantiate(); });
//
// The kind follows the extension: ".prefab" or none a template, ".json" / ".xml" / ".txt" a
// text, ".png" a picture, ".wav" / ".ogg" a sound; the overloads taking a kind load a path
// without an extension as that kind (a sound "Audio/Pop" is "Audio/Pop.wav" or ".ogg"). A path
// beginning "Assets/Resources/" names the content root; other paths are relative to the loader's
// base path (a folder under the content root; empty: the root).
//
// Asynchronous loads complete on the main thread at the start (input phase) of the next frame of
// the current World, never in the frame that asked, so a run on the virtual clock is
// deterministic; without a running World they complete at once. Loads read the content caches,
// so asking again for a loaded path costs a lookup and a small handle. A path that does not
// exist gives a done handle without an asset and one log line (a malformed file has been
// reported by the content loader).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/AssetHandle.h"

namespace Engine {

class AssetLoader {
public:
    explicit AssetLoader(std::string basePath = {});

    const std::string& basePath() const { return basePath_; }

    std::shared_ptr<AssetHandle> LoadSync(std::string_view path);
    std::shared_ptr<AssetHandle> LoadSync(std::string_view path, AssetKind kind);
    std::shared_ptr<AssetHandle> LoadAsync(std::string_view path);
    // Same as handle->Release(); null does nothing.
    void Unload(const std::shared_ptr<AssetHandle>& handle);

    // Handles of this loader not yet released.
    size_t openHandles() const;

private:
    std::shared_ptr<AssetHandle> MakeHandle(std::string_view path,
                                            std::optional<AssetKind> asked = std::nullopt);

    std::string basePath_;
    std::shared_ptr<AssetHandle::Counter> counter_;
};

}  // namespace Engine
