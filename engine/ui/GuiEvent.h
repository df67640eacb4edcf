#pragma once
// One event of the immediate-mode GUI stream: presses, drags, releases, wheel turns and keys as
// they happen, to every listening component regardless of what the pointer is over. Positions
// are output pixels with the origin at the top-left (y down), as immediate-mode GUIs use.
#include "engine/core/Math.h"
#include "engine/ui/KeyCode.h"

namespace Engine {

// Repaint comes once a frame, after Update, while the world has an immediate-mode GUI in use
// (ImmediateGui.h): handlers that draw controls lay them out then; the others ignore it.
enum class GuiEventType { MouseDown, MouseUp, MouseDrag, ScrollWheel, KeyDown, KeyUp, Repaint };

struct GuiEvent {
    GuiEventType type = GuiEventType::MouseDown;
    Vector2 mousePosition;   // pixels, top-left origin
    Vector2 delta;           // pixels since the previous event of the pointer (drag, wheel)
    Vector2 canvasPosition;  // the main canvas's space (y up)
    int button = 0;          // 0 left (and touches), 1 right, 2 middle
    int pointerId = -1;
    bool touch = false;
    KeyCode keyCode = KeyCode::None;

    bool isMouse() const {
        return type == GuiEventType::MouseDown || type == GuiEventType::MouseUp ||
               type == GuiEventType::MouseDrag || type == GuiEventType::ScrollWheel;
    }
    bool isKey() const { return type == GuiEventType::KeyDown || type == GuiEventType::KeyUp; }
};

}  // namespace Engine
