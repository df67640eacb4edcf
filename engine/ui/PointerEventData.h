#pragma once
// What a pointer handler is told. Positions are screen points: output pixels with the origin at
// the LOWER-left corner, y up (RectTransformUtility converts them into a rect's local space).
// `canvasPosition` is the same point in the main canvas's space.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
    int pointerId = -1;  // -1, -2, -3: mouse buttons; 0, 1, ...: touches
    PointerButton button = PointerButton::Left;
    bool touch = false;

    Vector2 position;       // now
    Vector2 delta;          // since the previous event of this pointer
    Vector2 pressPosition;  // where it went down
    Vector2 canvasPosition;
    Vector2 scrollDelta;  // wheel steps (y > 0: away from the user)

    Ref<GameObject> pointerCurrentRaycast;  // top-most raycast target under the pointer now
    Ref<GameObject> pointerPressRaycast;    // ... when it went down
    Ref<GameObject> pointerEnter;           // the object the pointer is over (hover)
    Ref<GameObject> pointerPress;           // the object that handled the press (gets up/click)
    Ref<GameObject> rawPointerPress;        // the raycast target of the press
    Ref<GameObject> pointerDrag;            // the object that handles dragging

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;  // a potential-drag handler may switch it off
    int clickCount = 0;
    double clickTime = 0;  // game time of the last click

    bool used = false;
    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace Engine
