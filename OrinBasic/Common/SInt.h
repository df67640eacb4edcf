#pragma once
// A persistent 32-bit signed integer under one key (see SValue).
#include <cstdint>

#include "OrinBasic/Common/SValue.h"

namespace OrinBasic::Common {

class SInt final : public SValue<int32_t> {
public:
    using SValue::SValue;

    static void Reflect(Engine::TypeBuilder<SInt>& t) { t.Name("SInt").Base<SBase>(); }

protected:
    void Store(const int32_t& v) override { sb->SetInt(key, v); }
    int32_t Load(const int32_t& fallback) override { return sb->GetInt(key, fallback); }
};

}  // namespace OrinBasic::Common
