#pragma once
// A number in a fixed row of digit images prepared in the template (`numbers`, left to right).
// With n = min(digits, slots): right alignment shows the first n digits in the last n slots and
// fills the leading slots with "0" pictures when `showZreo` is set (else hides them); left
// alignment shows them in the first n slots and hides the rest. A number longer than the row
// shows its leading digits; a negative one shows 0.
#include <cstdint>
#include <limits>
#include <vector>

#include "OrinBasic/UI/AlignType.h"
#include "OrinBasic/UI/NumFont.h"
#include "OrinBasic/UI/UINumBase.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace OrinBasic::UI {

class UINumber : public UINumBase {
public:
    UINumber() = default;
    std::string_view TypeName() const override { return "UINumber"; }

    AlignType align = AlignType::rihgt;
    Engine::Ref<NumFont> font;
    std::vector<Engine::Ref<Engine::Image>> numbers;
    bool showZreo = false;

    int64_t Value() const override { return _value; }
    // Redraws when the value changes.
    void SetValue(int64_t value) override;

    static void Reflect(Engine::TypeBuilder<UINumber>& t) {
        t.Name("UINumber")
            .Base<UINumBase>()
            .Field("align", &UINumber::align)
            .Field("font", &UINumber::font)
            .Field("numbers", &UINumber::numbers)
            .Field("showZreo", &UINumber::showZreo);
    }

private:
    void Redraw();

    // The smallest value, so the first assignment always draws.
    int64_t _value = std::numeric_limits<int64_t>::min();
};

}  // namespace OrinBasic::UI
