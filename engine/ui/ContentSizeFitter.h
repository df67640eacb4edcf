#pragma once
// Sizes its own rect to what its object's layout elements ask for (the text's preferred size, a
// layout group's stacked children), per axis: a bubble that grows with its text. The size is set
// with the current anchors, so the pivot decides which edge stays put.
#include "engine/core/Reflection.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

inline void ReflectEnum(TypeBuilder<FitMode>& t, FitMode*) {
    t.Name("FitMode").Member("Unconstrained", 0).Member("MinSize", 1).Member("PreferredSize", 2);
}

class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
public:
    ContentSizeFitter() = default;
    std::string_view TypeName() const override { return "ContentSizeFitter"; }

    FitMode horizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode mode) {
        horizontalFit_ = mode;
        SetLayoutDirty();
    }
    FitMode verticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode mode) {
        verticalFit_ = mode;
        SetLayoutDirty();
    }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

    static void Reflect(TypeBuilder<ContentSizeFitter>& t) {
        t.Name("ContentSizeFitter")
            .Field("horizontalFit", &ContentSizeFitter::horizontalFit_)
            .Field("verticalFit", &ContentSizeFitter::verticalFit_);
    }

private:
    void Fit(int axis);

    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace Engine
