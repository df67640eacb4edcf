#pragma once
// A persistent string under one key (see SValue); a set to equal text writes nothing.
#include <string>

#include "OrinBasic/Common/SValue.h"

namespace OrinBasic::Common {

class SString final : public SValue<std::string> {
public:
    using SValue::SValue;

    static void Reflect(Engine::TypeBuilder<SString>& t) { t.Name("SString").Base<SBase>(); }

protected:
    void Store(const std::string& v) override { sb->SetSrting(key, v); }
    std::string Load(const std::string& fallback) override { return sb->GetSrting(key, fallback); }
};

}  // namespace OrinBasic::Common
