#pragma once
// A cache entry that loads an asset synchronously: done in the first poll after it started.
// An asset that is missing (or of another kind than `Type`) sets the error "no asset".
#include <memory>
#include <string>

#include "OrinBasic/Common/CacheBase.h"
#include "engine/assets/AssetLoader.h"

namespace OrinBasic::Common {

class CacheAsset : public CacheBase {
public:
    // `assets` must outlive the entry.
    CacheAsset(std::string key, std::string path, Engine::AssetLoader& assets)
        : CacheBase(std::move(key)), Path(std::move(path)), assets_(assets) {}
    CacheAsset(std::string key, std::string path, Engine::AssetKind type,
               Engine::AssetLoader& assets)
        : CacheBase(std::move(key), type), Path(std::move(path)), assets_(assets) {}

    void OnLoad() override;
    void OnUnload() override;
    const std::shared_ptr<Engine::AssetHandle>& Asset() const { return _ass; }

    std::string Path;

protected:
    // Takes the finished handle's asset, or sets "no asset".
    void Take();

    std::shared_ptr<Engine::AssetHandle> _ass;
    Engine::AssetLoader& assets_;
};

}  // namespace OrinBasic::Common
