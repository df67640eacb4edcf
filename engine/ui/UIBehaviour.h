#pragma once
// Base of the UI components. The canvas system tells them when their rect changed size (checked
// in the layout phase, after layout rebuilds, for the nodes whose rect or parent changed):
// OnRectTransformDimensionsChange runs at the first check after the component appears (its size
// is new then), and afterwards only when the width or height really differs from the previous
// check, never for a move.
//
// A UIBehaviour finds the UI interfaces it implements (layout element and controllers, graphic,
// event handlers ...) once, the first time they are asked for, so the layout, drawing and event
// passes read them without casting.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Canvas;
class Graphic;
class GraphicRaycaster;
class ILayoutController;
class ILayoutElement;
class ILayoutGroup;
class ILayoutSelfController;
class LayoutElement;
class RectMask;

class UIBehaviour : public Component {
public:
    std::string_view TypeName() const override { return "UIBehaviour"; }

    struct Interfaces {
        ILayoutElement* element = nullptr;
        ILayoutController* controller = nullptr;
        ILayoutGroup* group = nullptr;
        ILayoutSelfController* selfController = nullptr;
        LayoutElement* layoutElement = nullptr;
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        RectMask* mask = nullptr;
        GraphicRaycaster* raycaster = nullptr;
        uint32_t handlers = 0;  // kHandlerBit of every event handler interface implemented
    };
    const Interfaces& interfaces() const {
        if (!interfacesKnown_) FindInterfaces();
        return interfaces_;
    }

protected:
    UIBehaviour() { AddTraits(kUiBehaviourTrait); }
    // A property the layout reads changed: the layout tree of this object is laid out again in
    // the layout phase (only the marked part of it is measured again).
    void SetLayoutDirty();
    // Something about how this object is placed for drawing changed (a sorting order): its
    // canvas's draw list is made again.
    void SetDrawDirty();
    // The rect's width or height changed since the previous layout phase.
    virtual void OnRectTransformDimensionsChange() {}

private:
    friend class CanvasSystem;
    // Called by the canvas system with the current size; runs the notice on a real change.
    void CheckDimensions(Vector2 size);
    void FindInterfaces() const;

    Vector2 lastSize_{};
    bool sizeKnown_ = false;
    mutable bool interfacesKnown_ = false;
    mutable Interfaces interfaces_;
};

// The component as a UIBehaviour; null for any other component. No cast is made.
inline UIBehaviour* AsUi(Component* c) {
    return c && (c->traits() & kUiBehaviourTrait) ? static_cast<UIBehaviour*>(c) : nullptr;
}
inline const UIBehaviour* AsUi(const Component* c) {
    return c && (c->traits() & kUiBehaviourTrait) ? static_cast<const UIBehaviour*>(c) : nullptr;
}

}  // namespace Engine
