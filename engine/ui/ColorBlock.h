#pragma once
// The tints a button puts on its target graphic per state, multiplied by `colorMultiplier`.
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace Engine {

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    // Disabled buttons show grey and half transparent.
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
    float colorMultiplier = 1;

    static void Reflect(TypeBuilder<ColorBlock>& t) {
        t.Name("ColorBlock")
            .Field("normalColor", &ColorBlock::normalColor)
            .Field("highlightedColor", &ColorBlock::highlightedColor)
            .Field("pressedColor", &ColorBlock::pressedColor)
            .Field("disabledColor", &ColorBlock::disabledColor)
            .Field("colorMultiplier", &ColorBlock::colorMultiplier);
    }
};

}  // namespace Engine
