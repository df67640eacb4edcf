#pragma once
// Lets a scroll view scroll only along the axes where this widget (its content, typically) is
// larger than the view: horizontally when it is wider, vertically when it is taller. Without a
// scroll view set, it takes the nearest one above its parent when it is created. The rule is
// applied then and whenever the widget's size changes.
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIBehaviour.h"

namespace OrinBasic::UI {

class SizeToDragMode : public Engine::UIBehaviour {
public:
    SizeToDragMode() = default;
    std::string_view TypeName() const override { return "SizeToDragMode"; }

    Engine::Ref<Engine::ScrollRect> scrollRect;

    // Applies the rule now.
    void Apply();

    static void Reflect(Engine::TypeBuilder<SizeToDragMode>& t) {
        t.Name("SizeToDragMode").Field("scrollRect", &SizeToDragMode::scrollRect);
    }

protected:
    void Awake() override;
    void OnRectTransformDimensionsChange() override { Apply(); }
};

}  // namespace OrinBasic::UI
