#include "OrinBasic/Common/CacheCenter.h"

#include <utility>

#include "OrinBasic/XDebug/XDebug.h"

namespace OrinBasic::Common {

namespace {
constexpr uint32_t kCacheLog = 0x40000;
}  // namespace

void CacheCenter::AddReadyCache(std::shared_ptr<CacheBase> cb) {
    if (cb) _readCache.push_back(std::move(cb));
}

void CacheCenter::StartDown() {
    if (haveData) {
        XDebug::LogError("CacheCenter Have Data", kCacheLog);
        return;
    }
    haveData = true;
    GoNext();
}

void CacheCenter::GoNext() {
    if (readIndex == _readCache.size()) {
        curcache = nullptr;
        OnDownOver();
        return;
    }
    curcache = _readCache[readIndex];
    ++readIndex;
    curcache->OnLoad();
}

void CacheCenter::Stored(const std::shared_ptr<CacheBase>& entry) {
    if (_cacheDic.count(entry->Key))
        XDebug::LogError("CacheCenter Have Data:" + entry->Key, kCacheLog);
    if (entry->Error()) XDebug::LogError(*entry->Error() + ":" + entry->Key, kCacheLog);
    _cacheDic[entry->Key] = entry;
    OnCacheDownOver(*entry);
}

void CacheCenter::OnUpdate() {
    if (curcache && curcache->IsDone()) {
        // Held: a listener may clear the center.
        std::shared_ptr<CacheBase> done = curcache;
        Stored(done);
        if (curcache == done) GoNext();
    }
    if (!OnClearOver) return;
    if (++dur < 1) return;
    if (readIndex > 0) {
        --readIndex;
        // An entry still loading is cancelled: nothing of it may arrive later.
        if (curcache == _readCache[readIndex]) curcache = nullptr;
        _readCache[readIndex]->OnUnload();
        dur -= _readCache[readIndex]->UnloadWait();
        return;
    }
    if (curcache) curcache->OnUnload();
    curcache = nullptr;
    _readCache.clear();
    _cacheDic.clear();
    haveData = false;
    dur = 0;
    Engine::Delegate<void()> over = std::move(OnClearOver);
    OnClearOver = nullptr;
    over();
}

CacheBase* CacheCenter::Get(const std::string& key) const {
    auto it = _cacheDic.find(key);
    return it == _cacheDic.end() ? nullptr : it->second.get();
}

void CacheCenter::Clear(Engine::Delegate<void()> over) {
    for (const auto& entry : _readCache)
        entry->OnUnload();
    curcache = nullptr;
    _readCache.clear();
    _cacheDic.clear();
    readIndex = 0;
    haveData = false;
    over();
}

}  // namespace OrinBasic::Common
