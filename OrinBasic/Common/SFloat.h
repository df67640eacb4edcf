#pragma once
// A persistent single-precision float under one key (see SValue).
#include "OrinBasic/Common/SValue.h"

namespace OrinBasic::Common {

class SFloat final : public SValue<float> {
public:
    using SValue::SValue;

    static void Reflect(Engine::TypeBuilder<SFloat>& t) { t.Name("SFloat").Base<SBase>(); }

protected:
    void Store(const float& v) override { sb->SetFloat(key, v); }
    float Load(const float& fallback) override { return sb->GetFloat(key, fallback); }
};

}  // namespace OrinBasic::Common
