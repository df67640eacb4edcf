#pragma once
// Base of the UI components. The canvas system tells them when their rect changed size (checked
// once per frame in the layout phase, after layout rebuilds): OnRectTransformDimensionsChange runs
// at the first check after the component appears (its size is new then), and afterwards only when
// the width or height really differs from the previous check, never for a move.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class UIBehaviour : public Component {
public:
    std::string_view TypeName() const override { return "UIBehaviour"; }

protected:
    UIBehaviour() = default;
    // The rect's width or height changed since the previous layout phase.
    virtual void OnRectTransformDimensionsChange() {}

private:
    friend class CanvasSystem;
    // Called by the canvas system with the current size; runs the notice on a real change.
    void CheckDimensions(Vector2 size);

    Vector2 lastSize_{};
    bool sizeKnown_ = false;
};

}  // namespace Engine
