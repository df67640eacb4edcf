#pragma once
// The result of an asset load (AssetLoader.h): the loaded asset, a done flag and completion
// listeners. A handle is released by Release(), by the object it is bound to being destroyed
// (BindTo), or when its last owner drops it; a released handle holds nothing and calls no more
// listeners. The asset itself stays in the content cache for the run, as content does.
#include <memory>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Picture.h"
#include "engine/core/SoundClip.h"

namespace Engine {

class GameObject;
class Template;

enum class AssetKind {
    Template,  // ".prefab" or no extension
    Text,      // ".json", ".xml", ".txt"
    Picture,   // ".png"
    Sound,     // ".wav", ".ogg"
};

class AssetHandle : public std::enable_shared_from_this<AssetHandle> {
public:
    using Listener = Delegate<void(AssetHandle&)>;

    ~AssetHandle();
    AssetHandle(const AssetHandle&) = delete;
    AssetHandle& operator=(const AssetHandle&) = delete;

    // The resource path the handle loads ("UI/X"), after the loader's base path was applied.
    const std::string& path() const { return path_; }
    AssetKind kind() const { return kind_; }
    bool isDone() const { return done_; }
    bool released() const { return released_; }

    // The parsed template (AssetKind::Template); null while loading, when missing, or released.
    const std::shared_ptr<const Template>& object() const { return template_; }
    const std::shared_ptr<const std::string>& text() const { return text_; }
    const std::shared_ptr<const Picture>& picture() const { return picture_; }
    const std::shared_ptr<const SoundClip>& sound() const { return sound_; }
    // Whether the load produced an asset of its kind.
    bool hasAsset() const { return template_ || text_ || picture_ || sound_; }

    // Instantiates the loaded template under `parent`; null when there is none.
    GameObject* Instantiate(GameObject* parent = nullptr) const;

    // Called once with this handle when the load completes; at once when it already has.
    void AddCompletionListener(Listener listener);
    void RemoveCompletionListener(const Listener& listener);

    // Releases the handle when `object` is destroyed (also a handle that is still loading).
    void BindTo(GameObject* object);
    void Release();

private:
    friend class AssetLoader;
    friend class AssetLoadQueue;
    // The loader's count of open handles; handles outlive their loader safely.
    struct Counter {
        size_t open = 0;
    };

    AssetHandle(std::string path, std::string extension, AssetKind kind,
                std::weak_ptr<Counter> counter);
    // Loads the asset and runs the listeners.
    void Complete();

    std::string path_;
    std::string extension_;
    AssetKind kind_;
    std::weak_ptr<Counter> counter_;
    bool done_ = false;
    bool released_ = false;
    uint64_t requestFrame_ = 0;
    std::shared_ptr<const Template> template_;
    std::shared_ptr<const std::string> text_;
    std::shared_ptr<const Picture> picture_;
    std::shared_ptr<const SoundClip> sound_;
    Action<AssetHandle&> listeners_;
};

}  // namespace Engine
