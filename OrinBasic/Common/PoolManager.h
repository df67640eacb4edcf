#pragma once
// A family of ObjectPools by key, sharing one creator and destroyer that are told the key:
//
//   PoolManager<std::string, GameObject*> pools(
//       [](const std::string& path, auto answer) { answer(Load(path)); },
//       [](const std::string&, GameObject* go) { Destroy(go); });
//   GameObject* coin = pools.Get("Coin");
//   pools.Add("Coin", coin);
//
// A pool is made on the first Get of its key (when there is a creator) or on the first Add,
// with the limit the manager has then.
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <utility>

#include "OrinBasic/Common/ObjectPool.h"

namespace OrinBasic::Common {

template <class K, class T>
class PoolManager {
public:
    using Answer = typename ObjectPool<T>::Answer;
    using CreatObjectFun = Engine::Delegate<void(const K&, Answer)>;
    using DestroyObjectFun = Engine::Delegate<void(const K&, T)>;

    explicit PoolManager(CreatObjectFun c = nullptr, DestroyObjectFun d = nullptr)
        : creatFun(std::move(c)), destroyFun(std::move(d)) {}

    // For pools made from now on.
    void SetMaxLimit(int32_t v) { maxLimit = v; }

    T Get(const K& key) {
        ObjectPool<T>* pool = Find(key);
        if (!pool && !creatFun) return T{};
        return (pool ? *pool : AddPool(key)).Get();
    }
    void GetAsync(const K& key, Answer callback) {
        ObjectPool<T>* pool = Find(key);
        if (!pool && !creatFun) {
            callback(T{});
            return;
        }
        (pool ? *pool : AddPool(key)).GetAsync(std::move(callback));
    }
    void Add(const K& key, T value) {
        ObjectPool<T>* pool = Find(key);
        (pool ? *pool : AddPool(key)).Add(std::move(value));
    }
    void Clear(const K& key) {
        auto it = pools.find(key);
        if (it == pools.end()) return;
        it->second->Clear();
        pools.erase(it);
    }
    void ClearAll() {
        for (auto& [key, pool] : pools)
            pool->Clear();
        pools.clear();
    }

    size_t PoolCount() const { return pools.size(); }
    const ObjectPool<T>* Pool(const K& key) const {
        auto it = pools.find(key);
        return it == pools.end() ? nullptr : it->second.get();
    }

private:
    ObjectPool<T>* Find(const K& key) {
        auto it = pools.find(key);
        return it == pools.end() ? nullptr : it->second.get();
    }
    ObjectPool<T>& AddPool(const K& key) {
        typename ObjectPool<T>::CreatObjectFun create = [this, key](Answer answer) {
            if (creatFun)
                creatFun(key, std::move(answer));
            else
                answer(T{});
        };
        typename ObjectPool<T>::DestroyObjectFun destroy = [this, key](T value) {
            destroyFun(key, std::move(value));
        };
        auto pool = std::make_unique<ObjectPool<T>>(std::move(create), std::move(destroy));
        pool->SetMaxLimit(maxLimit);
        return *(pools[key] = std::move(pool));
    }

    int32_t maxLimit = std::numeric_limits<int32_t>::max();
    std::map<K, std::unique_ptr<ObjectPool<T>>> pools;
    CreatObjectFun creatFun;
    DestroyObjectFun destroyFun;
};

}  // namespace OrinBasic::Common
