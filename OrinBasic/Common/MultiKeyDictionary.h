#pragma once
// A two-level map: the first key finds an inner map, made empty on first access.
#include <cstddef>
#include <map>

namespace OrinBasic::Common {

template <class K1, class K2, class V>
class MultiKeyDictionary {
public:
    std::map<K2, V>& operator[](const K1& key1) { return outer_[key1]; }
    bool ContainsKey(const K1& key1, const K2& key2) const {
        auto it = outer_.find(key1);
        return it != outer_.end() && it->second.count(key2) > 0;
    }
    std::size_t size() const { return outer_.size(); }

private:
    std::map<K1, std::map<K2, V>> outer_;
};

}  // namespace OrinBasic::Common
