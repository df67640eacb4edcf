#pragma once
// Scales the root canvas to the output. With ScaleWithScreenSize the reference resolution maps
// onto the output: the scale is the output/reference ratio of the width, of the height, or a
// blend of the two (`matchWidthOrHeight` 0 = width, 1 = height, blended in log space so that
// halfway between a 2x and a 0.5x ratio gives 1x). The canvas then measures output / scale units:
// with match width on a taller screen the canvas grows taller than the reference. With
// ConstantPixelSize one unit is `scaleFactor` pixels.
#include "engine/core/Reflection.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

inline void ReflectEnum(TypeBuilder<ScaleMode>& t, ScaleMode*) {
    t.Name("ScaleMode").Member("ConstantPixelSize", 0).Member("ScaleWithScreenSize", 1);
}

class CanvasScaler : public UIBehaviour {
public:
    CanvasScaler() = default;
    std::string_view TypeName() const override { return "CanvasScaler"; }

    ScaleMode uiScaleMode() const { return uiScaleMode_; }
    void SetUiScaleMode(ScaleMode mode) { uiScaleMode_ = mode; }
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 size) { referenceResolution_ = size; }
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    // Clamped to 0..1.
    void SetMatchWidthOrHeight(float weight);
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor) { scaleFactor_ = factor; }

    // Output pixels per canvas unit for an output of `screen` pixels; 1 for degenerate input.
    float ComputeScaleFactor(Vector2 screen) const;

    static void Reflect(TypeBuilder<CanvasScaler>& t) {
        t.Name("CanvasScaler")
            .Field("uiScaleMode", &CanvasScaler::uiScaleMode_)
            .Field("referenceResolution", &CanvasScaler::referenceResolution_)
            .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight_)
            .Field("scaleFactor", &CanvasScaler::scaleFactor_);
    }

private:
    ScaleMode uiScaleMode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_{750, 1334};
    float matchWidthOrHeight_ = 0;
    float scaleFactor_ = 1;
};

}  // namespace Engine
