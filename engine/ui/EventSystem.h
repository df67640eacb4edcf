#pragma once
// Input for one world (`world.Service<EventSystem>()`, created by the first Canvas). Every event
// enters through Feed, as an InputEvent in output pixels: the renderer's event pump (PumpRenderer,
// in window and headless runs alike) feeds what the platform or Renderer::InjectEvent delivered,
// and the Inject* helpers of tests and automation build the same InputEvents from canvas
// coordinates and feed them. Queued events are handled in FramePhase::Input; each goes first to
// the input interceptors in the order they were added (the inspector is one: it takes F12 and
// the clicks on its panels), and reaches the UI only when none took it.
//
// Pointer routing, per pointer (mouse buttons and each touch separately):
//   down:  the top-most raycast target under the pointer is found (draw order from the top,
//          inside its clip rects, its hit test passed: an image's alpha threshold); the press
//          goes to the nearest IPointerDownHandler from it up the parents (or, if none, to the
//          nearest IPointerClickHandler, so a click still works); the nearest IDragHandler is
//          told a drag may follow (IInitializePotentialDragHandler).
//   move:  once the pointer is `pixelDragThreshold` pixels from where it went down, the drag
//          handler gets OnBeginDrag, and the press handler, if it is another object, gets
//          OnPointerUp and no click; then OnDrag for every move.
//   up:    OnPointerUp to the press handler; OnPointerClick when the nearest click handler under
//          the pointer now is the one that took the press and no drag started; after a drag
//          OnDrop under the pointer and OnEndDrag to the drag handler.
//   hover: the mouse's enter/exit as it moves over objects (a touch enters on press and exits on
//          release).
// Every press, drag, release and wheel turn and every key is also sent as a GuiEvent to all
// IGuiEventHandler components, in tree order (the event system keeps the list of them as they
// are enabled and disabled, so no event searches the scene for them). Keys are tracked for
// GetKey/GetKeyDown/GetKeyUp (Input.h).
#include <deque>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObserver.h"
#include "engine/core/World.h"
#include "engine/render/InputEvent.h"
#include "engine/ui/GuiEvent.h"
#include "engine/ui/KeyCode.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

class Canvas;
class GameObject;
class InputInterceptor;
class Renderer;

class IGuiEventHandler;

class EventSystem final : public WorldService, public FrameSystem, public SceneObserver {
public:
    explicit EventSystem(World& world);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The one entry of input: queues `event` (output pixels) for the next input phase. A Quit
    // event is not queued; it sets quitRequested(). Resized events are queued and only refresh
    // the output size.
    void Feed(const InputEvent& event);
    // Feeds every pending event of `renderer`. Returns false once the platform asked to quit.
    bool PumpRenderer(Renderer& renderer);
    bool quitRequested() const { return quitRequested_; }

    // Injection in the main canvas's space (y up, (0, 0) the lower-left corner of the canvas):
    // each call feeds the InputEvents a window would deliver for it, at the matching pixels.
    void InjectPointerDown(Vector2 canvasPoint, int pointerId = kMouseLeft);
    void InjectPointerMove(Vector2 canvasPoint, int pointerId = kMouseLeft);
    void InjectPointerUp(Vector2 canvasPoint, int pointerId = kMouseLeft);
    // Down and up at one point.
    void InjectClick(Vector2 canvasPoint, int pointerId = kMouseLeft);
    // Down at `from`, `steps` moves to `to`, up at `to`.
    void InjectDrag(Vector2 from, Vector2 to, int steps = 8, int pointerId = kMouseLeft);
    void InjectScroll(Vector2 canvasPoint, Vector2 wheel);
    void InjectKey(KeyCode key, bool down);

    // Handles the queued events now (the input phase does this every frame).
    void ProcessEvents();
    void Tick(float deltaTime) override;

    // Ray casts at a pixel (top-left origin): the hit raycast targets, top-most first.
    std::vector<GameObject*> RaycastAll(Vector2 pixel);
    GameObject* Raycast(Vector2 pixel);
    // The same at a point of the main canvas's space.
    GameObject* RaycastCanvas(Vector2 canvasPoint);

    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels < 0 ? 0 : pixels; }

    // Keys and mouse buttons (0 left, also touches; 1 right; 2 middle): held now, went down or up
    // in this frame's input phase.
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    // The last pointer position as a screen point (pixels, lower-left origin).
    Vector2 mousePosition() const { return mousePosition_; }
    // Whether a pointer is over a raycast target (any UI) now.
    bool IsPointerOverGameObject(int pointerId = kMouseLeft) const;
    // The state of a pointer; null when it has not been seen.
    const PointerEventData* PointerData(int pointerId) const;

    void AddInterceptor(InputInterceptor* interceptor);
    void RemoveInterceptor(InputInterceptor* interceptor);

    // Canvas space of the main canvas <-> output pixels (top-left origin).
    Vector2 CanvasToPixel(Vector2 canvasPoint) const;
    Vector2 PixelToCanvas(Vector2 pixel) const;

    // Sends a Repaint GuiEvent to every GUI handler (the immediate-mode GUI's layout pass).
    void SendRepaint();

    // SceneObserver: keeps the list of GUI event handlers.
    void OnRectChanged(RectTransform&, RectChange) override {}
    void OnHierarchyChanged(GameObject&) override { guiOrderStale_ = true; }
    void OnComponentEnabledChanged(Component& component, bool enabled) override;
    // GUI event handlers that are active and enabled now.
    size_t guiHandlerCount() const;

private:
    struct GuiHandler {
        Ref<Component> component;
        IGuiEventHandler* handler;
    };

    struct PointerState {
        PointerEventData data;
        bool pressed = false;
        std::vector<Ref<GameObject>> hovered;  // the hover chain, target first
    };

    void Handle(const InputEvent& event);
    void PointerDown(const InputEvent& event);
    void PointerMove(const InputEvent& event);
    void PointerUp(const InputEvent& event);
    void Scroll(const InputEvent& event);
    void Key(const InputEvent& event);
    PointerState& StateFor(const InputEvent& event);
    void UpdatePosition(PointerState& state, const InputEvent& event);
    void UpdateHover(PointerState& state, GameObject* target);
    void SendGui(GuiEventType type, const InputEvent& event, Vector2 delta);
    Vector2 ScreenPoint(Vector2 pixel) const;
    float OutputHeight() const;
    Canvas* MainCanvas() const;

    World& world_;
    std::deque<InputEvent> queue_;
    std::map<int, PointerState> pointers_;
    std::vector<InputInterceptor*> interceptors_;
    std::vector<GuiHandler> guiHandlers_;  // an emptied slot stays until the next GUI event
    std::unordered_map<const Component*, size_t> guiSlots_;  // handler -> its slot
    bool guiOrderStale_ = false;
    int pixelDragThreshold_ = 10;
    bool quitRequested_ = false;

    std::vector<int> keysHeld_, keysDown_, keysUp_;
    bool buttonsHeld_[3] = {}, buttonsDown_[3] = {}, buttonsUp_[3] = {};
    Vector2 mousePosition_;
};

}  // namespace Engine
