#pragma once
// Input as the platform reports it: pointer (mouse and touch) down/move/up, wheel scrolls, keys,
// window resizes, the close request, and the application going to the background (the window
// minimised, hidden or losing the focus: Paused) and coming back (Resumed). Renderers hand these
// out through Renderer::PollEvent; the window backend translates SDL events, the headless backend
// returns what was injected with Renderer::InjectEvent (tests, automation scripts).
namespace Engine {

enum class InputEventType {
    PointerDown,
    PointerMove,
    PointerUp,
    Scroll,
    KeyDown,
    KeyUp,
    Resized,
    Quit,
    Paused,
    Resumed,
};

// Pointer ids follow the usual UI convention: the mouse buttons are -1 (left), -2 (right) and
// -3 (middle), touches are 0, 1, 2 ... in the order the fingers went down.
constexpr int kMouseLeft = -1;
constexpr int kMouseRight = -2;
constexpr int kMouseMiddle = -3;

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    // Pointer and scroll events: position in output pixels, the renderer's drawing space (top-left
    // origin, y down, the pixels Width() and Height() count). In a window this already accounts
    // for high-DPI scaling and the letterbox around the canvas, so it may lie outside
    // 0..Width() when the pointer is over a border.
    float x = 0, y = 0;
    // The same position in window pixels, as the windowing system reported it.
    float windowX = 0, windowY = 0;
    int pointerId = kMouseLeft;
    bool touch = false;
    // PointerMove: whether the pointer is held down (a drag) or hovering.
    bool pressed = false;
    // Scroll: wheel steps; y > 0 scrolls content towards the top (wheel turned away from the user).
    float scrollX = 0, scrollY = 0;
    // KeyDown / KeyUp: SDL keycode (SDLK_*), modifier mask (KMOD_*), auto-repeat flag.
    int key = 0;
    int modifiers = 0;
    bool repeat = false;
    // Resized: the new output size, equal to the renderer's Width() and Height() after it.
    int width = 0, height = 0;

    static InputEvent Pointer(InputEventType type, float x, float y, int pointerId = kMouseLeft) {
        InputEvent e;
        e.type = type;
        e.x = e.windowX = x;
        e.y = e.windowY = y;
        e.pointerId = pointerId;
        e.touch = pointerId >= 0;
        e.pressed = type != InputEventType::PointerUp;
        return e;
    }
    static InputEvent Key(InputEventType type, int key) {
        InputEvent e;
        e.type = type;
        e.key = key;
        return e;
    }
    static InputEvent Resize(int width, int height) {
        InputEvent e;
        e.type = InputEventType::Resized;
        e.width = width;
        e.height = height;
        return e;
    }
    static InputEvent QuitRequest() {
        InputEvent e;
        e.type = InputEventType::Quit;
        return e;
    }
};

}  // namespace Engine
