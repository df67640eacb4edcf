#pragma once
// Base of the widgets that show a whole number with digit pictures (UINumber, UINumberX), so a
// roller (UINumGun) can drive either.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace OrinBasic::UI {

class UINumBase : public Engine::Component {
public:
    std::string_view TypeName() const override { return "UINumBase"; }

    virtual int64_t Value() const = 0;
    virtual void SetValue(int64_t value) = 0;

    // The decimal digits of `num`, most significant first; 0 (and any negative value) gives
    // the one digit 0.
    static std::vector<int> splitNum(int64_t num);

    static void Reflect(Engine::TypeBuilder<UINumBase>& t) { t.Name("UINumBase"); }

protected:
    UINumBase() = default;
};

}  // namespace OrinBasic::UI
