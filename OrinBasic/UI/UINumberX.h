#pragma once
// A number of any length: one digit image per digit, `space` apart, around the widget's origin
// (right alignment puts the last digit at 0, centre centres them, left puts the first at 0).
// The images are the widget's children, found on first use; missing ones are made as needed
// (named "0", "1", ... on the widget's render layer), and those past the number's length are
// disabled. A negative value shows 0.
#include <cstdint>
#include <limits>
#include <vector>

#include "OrinBasic/UI/AlignType.h"
#include "OrinBasic/UI/NumFont.h"
#include "OrinBasic/UI/UINumBase.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace OrinBasic::UI {

class UINumberX : public UINumBase {
public:
    UINumberX() = default;
    std::string_view TypeName() const override { return "UINumberX"; }

    AlignTypeX align = AlignTypeX::rihgt;
    Engine::Ref<NumFont> font;
    float space = 20;
    std::vector<Engine::Ref<Engine::Image>> numbers;
    bool inited = false;

    int64_t Value() const override { return _value; }
    // Redraws when the value changes.
    void SetValue(int64_t value) override;

    static void Reflect(Engine::TypeBuilder<UINumberX>& t) {
        t.Name("UINumberX")
            .Base<UINumBase>()
            .Field("align", &UINumberX::align)
            .Field("font", &UINumberX::font)
            .Field("space", &UINumberX::space);
    }

private:
    void Redraw();
    float DigitX(size_t k, size_t n) const;

    int64_t _value = std::numeric_limits<int64_t>::min();
};

}  // namespace OrinBasic::UI
