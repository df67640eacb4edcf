/*
 * Carries one asset load from its request to its release. Complete loads by kind into one of four
 * pointers, marks the handle done and then runs the listeners, while Release empties all of that.
 * Both act at most once, and a released handle can no longer complete. The done and released flags
 * also decide what becomes of a listener added late.
 */
#include "engine/assets/AssetHandle.h"

#include "engine/assets/AssetBinding.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {

AssetHandle::AssetHandle(std::string path, std::string extension, AssetKind kind,
                         std::weak_ptr<Counter> counter)
    : path_(std::move(path)),
      extension_(std::move(extension)),
      kind_(kind),
      counter_(std::move(counter)) {
    // The count is held weakly, so a handle that outlives its loader skips it here and in Release.
    if (auto c = counter_.lock()) ++c->open;
}

AssetHandle::~AssetHandle() {
    Release();
}

GameObject* AssetHandle::Instantiate(GameObject* parent) const {
    return template_ ? Templates::Instantiate(*template_, parent) : nullptr;
}

void AssetHandle::AddCompletionListener(Listener listener) {
    // After release a listener is dropped uncalled. On a done handle it runs before this call
    // returns and is not stored.
    if (released_ || !listener) return;
    if (done_) {
        listener(*this);
        return;
    }
    listeners_.Add(std::move(listener));
}

void AssetHandle::RemoveCompletionListener(const Listener& listener) {
    listeners_.Remove(listener);
}

void AssetHandle::BindTo(GameObject* object) {
    if (!object || released_) return;
    AssetBinding* binding = object->GetComponent<AssetBinding>();
    // An object has one binding that collects its handles. The binding shares ownership, so the
    // caller may drop its own pointer.
    if (!binding) binding = object->AddComponent<AssetBinding>();
    binding->Add(shared_from_this());
}

void AssetHandle::Release() {
    // Unload, a destroyed owner and the destructor can all end up here; this check lowers the open
    // count just once per handle.
    if (released_) return;
    released_ = true;
    template_.reset();
    text_.reset();
    picture_.reset();
    sound_.reset();
    listeners_.Clear();
    if (auto c = counter_.lock()) --c->open;
}

void AssetHandle::Complete() {
    if (done_ || released_) return;
    // An empty path was refused by Resources::Normalize, which has logged why.
    if (!path_.empty()) {
        switch (kind_) {
            case AssetKind::Template:
                template_ = Templates::Load(path_);
                // A null template whose file exists is malformed rather than missing, so no "not
                // found" line is logged for it.
                if (!template_ && !Templates::Exists(path_))
                    Log::Warning("asset '" + path_ + "' not found (no file " +
                                 Resources::DisplayName(path_, ".prefab") + ")");
                break;
            case AssetKind::Text:
                if (std::optional<std::string> text = Resources::LoadText(path_ + extension_))
                    text_ = std::make_shared<const std::string>(std::move(*text));
                else if (!Resources::Exists(path_, extension_))
                    Log::Warning("asset '" + path_ + extension_ + "' not found (no file " +
                                 Resources::DisplayName(path_, extension_) + ")");
                break;
            case AssetKind::Picture:
                // The picture loader logs a missing or broken picture itself, once per path.
                picture_ = Resources::LoadPicture(path_);
                break;
            case AssetKind::Sound:
                // Likewise the sound loader, once per file.
                sound_ = Resources::LoadSound(path_ + extension_);
                break;
        }
    }
    // Set before the listeners run, so that one added from inside a listener is called at once
    // instead of being stored and never called.
    done_ = true;
    // Keep this handle alive while listeners run: one of them may drop the last owner.
    std::shared_ptr<AssetHandle> self = weak_from_this().lock();
    // The list is moved out first, so a listener that calls Release clears the member and not the
    // list being run.
    Action<AssetHandle&> listeners = std::move(listeners_);
    listeners_.Clear();
    listeners.Invoke(*this);
}

}  // namespace Engine
