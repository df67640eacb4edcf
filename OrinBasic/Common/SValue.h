#pragma once
// What SInt, SFloat and SString share: one value under one key, written through on every change
// (a set to the value it already has writes nothing), read back with `def` when the key is
// absent. Before Init (no store) it reads and writes nothing.
#include <utility>

#include "OrinBasic/Common/SBase.h"

namespace OrinBasic::Common {

template <class V>
class SValue : public SBase {
public:
    SValue() = default;
    explicit SValue(V defaultValue) : value(defaultValue), def(std::move(defaultValue)) {}

    const V& Value() const { return value; }
    void SetValue(V v) {
        if (v == value) return;
        value = std::move(v);
        if (sb) Store(value);
    }
    // Changes only the default of later reads and deletes.
    const V& Def() const { return def; }
    void SetDef(V v) { def = std::move(v); }

    void Read() override {
        if (sb) value = Load(def);
    }
    void Write() override {}
    void Delete() override {
        if (sb) sb->Delete(key);
        value = def;
    }

protected:
    virtual void Store(const V& v) = 0;
    virtual V Load(const V& fallback) = 0;

    V value{};
    V def{};
};

}  // namespace OrinBasic::Common
