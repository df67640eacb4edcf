#pragma once
// A named logic block of LogicBlockMgr: a state that may own an asset cache, which it keeps
// polling while it is current and clears when it is left.
#include <memory>
#include <string>

#include "OrinBasic/Common/CacheCenter.h"
#include "OrinBasic/Common/StateBase.h"
#include "engine/core/Log.h"

namespace OrinBasic::Common {

class LogicBlockBase : public StateBase<std::string> {
public:
    explicit LogicBlockBase(std::string id) : StateBase(std::move(id)) {}

    // The cached entry of `key` as a T; null without a cache, for a key not cached, or (with a
    // log line) for an entry of another type.
    template <class T>
    T* GetRes(const std::string& key) const {
        CacheBase* entry = cc ? cc->Get(key) : nullptr;
        if (!entry) return nullptr;
        if (T* typed = dynamic_cast<T*>(entry)) return typed;
        Engine::Log::Error("LogicBlock '" + Id + "': the cache entry '" + key +
                           "' is not of the type asked for");
        return nullptr;
    }
    bool HaveCache() const { return cc && cc->HaveData(); }
    bool clearing() const { return clearing_; }

    void OnUpdate() override;
    void OnEnd() override;

protected:
    std::unique_ptr<CacheCenter> cc;

private:
    bool clearing_ = false;
};

}  // namespace OrinBasic::Common
