#pragma once
// Preloads a list of cache entries one after the other, keeps the finished ones by key and
// unloads them again:
//
//   CacheCenter cache;
//   cache.AddReadyCache(std::make_shared<CacheAsset>("hero", "UI/Hero", assets));
//   cache.AddReadyCache(std::make_shared<CacheWait>("settle", 2));
//   cache.OnDownOver += [] { ... all loaded ... };
//   cache.StartDown();          // the first entry starts now
//   ... every frame: cache.OnUpdate();
//
// A synchronous entry finishes in the first poll after it started, an asynchronous one in the
// first poll after its load completed, a wait entry after its frames. Clear() unloads every entry
// at once (an entry whose asset was missing releases its handle too) and cancels the entry that
// is loading, so nothing it would have loaded arrives afterwards. Setting OnClearOver starts a
// gradual clear instead: one entry unloaded per frame, last first, each entry's UnloadWait
// holding the next one back, then OnClearOver is called once.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "OrinBasic/Common/CacheBase.h"
#include "engine/core/Delegate.h"

namespace OrinBasic::Common {

class CacheCenter {
public:
    CacheCenter() { _readCache.reserve(30); }

    Engine::Action<> OnDownOver;
    Engine::Action<CacheBase&> OnCacheDownOver;
    Engine::Delegate<void()> OnClearOver;

    void AddReadyCache(std::shared_ptr<CacheBase> cb);
    void StartDown();
    void OnUpdate();
    CacheBase* Get(const std::string& key) const;
    void Clear(Engine::Delegate<void()> over = nullptr);

    bool HaveData() const { return haveData; }
    size_t Count() const { return _cacheDic.size(); }

private:
    void GoNext();
    void Stored(const std::shared_ptr<CacheBase>& entry);

    std::map<std::string, std::shared_ptr<CacheBase>> _cacheDic;
    std::vector<std::shared_ptr<CacheBase>> _readCache;
    size_t readIndex = 0;
    std::shared_ptr<CacheBase> curcache;
    bool haveData = false;
    int32_t dur = 0;
};

}  // namespace OrinBasic::Common
