#pragma once
// A fill bar: `_value` is an image drawn with a fill amount, `_num` an optional text beside it.
//   bar->SetProgress(0.65f);
//   bar->SetText("能量 65%");
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace OrinBasic::UI {

class ProgressBar : public Engine::Component {
public:
    ProgressBar() = default;
    std::string_view TypeName() const override { return "ProgressBar"; }

    Engine::Ref<Engine::Image> _value;
    Engine::Ref<Engine::Text> _num;

    float Progress() const { return _progress; }
    // Applies the fill (0 to 1) when the value changes.
    void SetProgress(float progress);
    // Shows `v` in the text, when there is one.
    void SetText(const std::string& v);

    static void Reflect(Engine::TypeBuilder<ProgressBar>& t) {
        t.Name("ProgressBar")
            .Field("_value", &ProgressBar::_value)
            .Field("_num", &ProgressBar::_num);
    }

protected:
    void OnDestroy() override;

private:
    float _progress = -1;
};

}  // namespace OrinBasic::UI
