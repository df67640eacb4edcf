#pragma once
// An entry of a CacheCenter: something loaded under a key (an asset, or a number of frames to
// wait). `Type` is the kind of asset wanted; none means any.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/AssetHandle.h"

namespace OrinBasic::Common {

class CacheBase {
public:
    explicit CacheBase(std::string key, std::optional<Engine::AssetKind> type = std::nullopt)
        : Key(std::move(key)), Type(type) {}
    virtual ~CacheBase() = default;

    // Null while there is no error.
    const std::optional<std::string>& Error() const { return error_; }

    // Whether loading has finished (asked once per frame while it loads).
    virtual bool IsDone() { return true; }
    virtual void OnLoad() {}
    // Releases what was loaded; also for an entry that failed.
    virtual void OnUnload() {}
    // Frames a gradual clear waits after unloading this entry.
    virtual int32_t UnloadWait() const { return 0; }

    std::string Key;
    // The loaded asset (its handle), or null.
    std::shared_ptr<const Engine::AssetHandle> asset;
    std::optional<Engine::AssetKind> Type;

protected:
    void SetError(std::optional<std::string> error) { error_ = std::move(error); }

private:
    std::optional<std::string> error_;
};

}  // namespace OrinBasic::Common
