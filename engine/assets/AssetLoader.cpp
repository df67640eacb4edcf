/*
 * Turns a path into a handle and decides when it completes. MakeHandle settles the kind, the full
 * path and the extension for every load; LoadSync then completes the handle before returning it,
 * while LoadAsync leaves that to the current world's queue. All handles of a loader share one
 * counter, which openHandles reads.
 */
#include "engine/assets/AssetLoader.h"

#include <cctype>

#include "engine/assets/AssetLoadQueue.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

// Looks for the dot only after the last slash of either sort: "Icons/A.PNG" gives ".png", while
// "UI.v2/Panel" and a bare ".json" give an empty string.
std::string LowerExtension(std::string_view path) {
    size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    std::string ext(name.substr(dot));
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// The match is exact in case and slashes. A path shorter than the prefix simply compares unequal,
// since substr stops at its end.
bool NamesContentRoot(std::string_view path) {
    constexpr std::string_view prefix = "Assets/Resources/";
    return path.substr(0, prefix.size()) == prefix;
}

}  // namespace

AssetLoader::AssetLoader(std::string basePath)
    : basePath_(std::move(basePath)), counter_(std::make_shared<AssetHandle::Counter>()) {}

std::shared_ptr<AssetHandle> AssetLoader::MakeHandle(std::string_view path,
                                                     std::optional<AssetKind> asked) {
    // With Sound asked for, "A.v2" ends with an empty extension and becomes a sound, but
    // "A.prefab" stays a template.
    std::string ext = LowerExtension(path);
    AssetKind kind = AssetKind::Template;
    if (ext == ".json" || ext == ".xml" || ext == ".txt")
        kind = AssetKind::Text;
    else if (ext == ".png")
        kind = AssetKind::Picture;
    else if (ext == ".wav" || ext == ".ogg")
        kind = AssetKind::Sound;
    else if (ext != ".prefab")
        ext.clear();  // no extension, or a dot inside the name: a template path
    // A path without an extension of its own takes the kind asked for; one whose extension names
    // a kind keeps it, so that the load looks for the file that is named.
    if (asked && ext.empty()) kind = *asked;
    std::string full = NamesContentRoot(path) || basePath_.empty()
                           ? std::string(path)
                           : basePath_ + "/" + std::string(path);
    // Complete appends the extension for texts and sounds only; templates and pictures are loaded
    // by path alone.
    const bool keepsExtension = kind == AssetKind::Text || kind == AssetKind::Sound;
    // Plain new is needed because the handle's constructor is private, which make_shared could not
    // reach.
    return std::shared_ptr<AssetHandle>(new AssetHandle(
        Resources::Normalize(full), keepsExtension ? ext : std::string{}, kind, counter_));
}

std::shared_ptr<AssetHandle> AssetLoader::LoadSync(std::string_view path) {
    std::shared_ptr<AssetHandle> handle = MakeHandle(path);
    handle->Complete();
    return handle;
}

std::shared_ptr<AssetHandle> AssetLoader::LoadSync(std::string_view path, AssetKind kind) {
    std::shared_ptr<AssetHandle> handle = MakeHandle(path, kind);
    // The handle comes back done, so a listener added to it afterwards runs immediately.
    handle->Complete();
    return handle;
}

std::shared_ptr<AssetHandle> AssetLoader::LoadAsync(std::string_view path) {
    std::shared_ptr<AssetHandle> handle = MakeHandle(path);
    World* world = World::Current();
    // Without a world no frame would ever tick the queue, so the load happens here.
    if (!world) {
        handle->Complete();
        return handle;
    }
    // The queue keeps its own reference, so the load completes even if the caller drops the
    // handle, unless it is released first.
    world->Service<AssetLoadQueue>().Enqueue(handle);
    return handle;
}

void AssetLoader::Unload(const std::shared_ptr<AssetHandle>& handle) {
    if (handle) handle->Release();
}

size_t AssetLoader::openHandles() const {
    // Counts handles from creation to release, including those still loading or done without an
    // asset.
    return counter_->open;
}

}  // namespace Engine
