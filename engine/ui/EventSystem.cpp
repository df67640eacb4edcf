/*
 * Queues raw input, then turns it into handler calls, key and button state, and GUI events. Feed
 * fills queue_, ProcessEvents empties it, and Handle offers an event to the interceptors before
 * picking a method by its type. The pointer methods share one PointerState per pointer id: a press
 * records who took it and who may drag, and later moves and the release act on that record.
 * Raycasts through the canvas draw list find the target. SendGui instead broadcasts to a handler
 * list that scene observer callbacks keep current. Pixels come in with a top-left origin; pointer
 * handlers get lower-left screen points.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ApplicationPause.h"
#include "engine/core/CastCache.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputInterceptor.h"

namespace Engine {
namespace {

constexpr double kDoubleClickSeconds = 0.3;

// The result indexes the three-element button arrays, so it must stay within 0 to 2; an id that is
// neither right nor middle counts as left.
int ButtonIndex(int pointerId) {
    if (pointerId == kMouseRight) return 1;
    if (pointerId == kMouseMiddle) return 2;
    return 0;  // left mouse button and every touch
}

bool Contains(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

// The component's GUI event interface, or null. A UIBehaviour says from its interface bits; any
// other component is looked up by its class, whose answer is found once and kept (a screen's
// components are enabled and disabled every time it is shown or hidden).
IGuiEventHandler* GuiHandlerOf(Component* c) {
    // The bit only rules a UIBehaviour out. One that has it still needs the cast below to get the
    // interface pointer.
    if (const UIBehaviour* ui = AsUi(c))
        if (!(ui->interfaces().handlers & kHandlerBit<IGuiEventHandler>)) return nullptr;
    return CachedCast<IGuiEventHandler>(c);
}

// Where a component is in tree order: the sibling index of every object from its root down,
// then its place among its object's components, below every child index (an object's handlers
// come before its children's).
std::vector<int> TreeKey(Component* c) {
    // Keys compare element by element. Component 1 of the first child of root 2 gets {2, 0, 1 -
    // 2^30}, while a handler on that object's own first child gets {2, 0, 0, ...}. The large
    // negative last element sorts ahead of a sibling index, so the parent's handler comes first.
    std::vector<int> key;
    for (GameObject* o = c->gameObject(); o; o = o->parent())
        key.push_back(o->GetSiblingIndex());
    // The walk went from the object up to its root, but the comparison has to start at the root.
    std::reverse(key.begin(), key.end());
    const auto& list = c->gameObject()->components();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == c) key.push_back(static_cast<int>(i) - (1 << 30));
    return key;
}

// Walks parents before children and only gathers. Registering is left to the caller, so both
// startup and later changes go through OnComponentEnabledChanged.
void CollectGuiHandlers(GameObject* o, std::vector<Component*>& out) {
    for (auto& c : o->components())
        if (c->isActiveAndEnabled() && GuiHandlerOf(c.get())) out.push_back(c.get());
    for (size_t i = 0; i < o->childCount(); ++i)
        CollectGuiHandlers(o->GetChild(i), out);
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {
    world_.AddSystem(FramePhase::Input, this);
    world_.AddSceneObserver(this);
    // Handlers enabled before this system existed: found once, then kept by their changes.
    std::vector<Component*> existing;
    for (auto& r : world_.roots())
        CollectGuiHandlers(r.get(), existing);
    for (Component* c : existing)
        OnComponentEnabledChanged(*c, true);
}

EventSystem::~EventSystem() {
    world_.RemoveSceneObserver(this);
    world_.RemoveSystem(this);
}

// Keeps guiHandlers_ and guiSlots_ in step. The map is keyed by address, so the Ref in the slot
// decides whether an entry still means this component. Enabling a listed component or disabling an
// unlisted one leaves the list as it is, so repeated notifications add no duplicates.
void EventSystem::OnComponentEnabledChanged(Component& component, bool enabled) {
    IGuiEventHandler* handler = GuiHandlerOf(&component);
    if (!handler) return;
    // The slot a handler was listed in; an entry whose component is gone (its address may have
    // been reused) does not count.
    auto slot = guiSlots_.find(&component);
    const bool known = slot != guiSlots_.end() && slot->second < guiHandlers_.size() &&
                       guiHandlers_[slot->second].component.Get() == &component;
    if (enabled && !known) {
        // The size before the push is the index the new entry will get. The assignment also
        // overwrites a leftover entry for the same address.
        guiSlots_[&component] = guiHandlers_.size();
        guiHandlers_.push_back({Ref<Component>(&component), handler});
        guiOrderStale_ = true;
    } else if (!enabled && known) {
        // The slot empties; the list closes up before the next GUI event is sent.
        guiHandlers_[slot->second].component.Reset();
        // The vector is not shortened here, so the other slot numbers stay right. Removal keeps
        // the relative order, so no sort is requested; SendGui notices the shorter list by its
        // size and renumbers the slots.
        guiSlots_.erase(slot);
    } else if (!enabled && slot != guiSlots_.end()) {
        // Only a leftover from an earlier component at this address can get here; the list itself
        // holds nothing to empty.
        guiSlots_.erase(slot);
    }
}

// Counts live entries instead of returning the list size, because emptied slots stay in the list
// until the next SendGui.
size_t EventSystem::guiHandlerCount() const {
    size_t n = 0;
    for (const GuiHandler& h : guiHandlers_)
        if (Component* c = h.component.Get(); c && c->isActiveAndEnabled()) ++n;
    return n;
}

void EventSystem::Feed(const InputEvent& event) {
    // The close request is for the app, which asks quitRequested() before the next frame.
    if (event.type == InputEventType::Quit) {
        // Takes effect at once: a quit neither waits for the input phase nor passes the
        // interceptors.
        quitRequested_ = true;
        return;
    }
    queue_.push_back(event);
}

// Drains the renderer fully even when a quit is among the events, so input behind it is still
// queued. The flag is not cleared afterwards, so later calls return false too.
bool EventSystem::PumpRenderer(Renderer& renderer) {
    InputEvent e;
    while (renderer.PollEvent(e))
        Feed(e);
    return !quitRequested_;
}

Canvas* EventSystem::MainCanvas() const {
    CanvasSystem* canvases = world_.FindService<CanvasSystem>();
    return canvases ? canvases->mainCanvas() : nullptr;
}

// Without a canvas system a height of 1334 stands in, so the vertical flips still work: pixel y
// 334 becomes 1000.
float EventSystem::OutputHeight() const {
    CanvasSystem* canvases = world_.FindService<CanvasSystem>();
    return canvases ? canvases->screenSize().y : 1334.0f;
}

Vector2 EventSystem::CanvasToPixel(Vector2 p) const {
    Canvas* c = MainCanvas();
    return c ? c->CanvasToPixel(p) : Vector2{p.x, OutputHeight() - p.y};
}

Vector2 EventSystem::PixelToCanvas(Vector2 px) const {
    Canvas* c = MainCanvas();
    return c ? c->PixelToCanvas(px) : Vector2{px.x, OutputHeight() - px.y};
}

Vector2 EventSystem::ScreenPoint(Vector2 pixel) const {
    return {pixel.x, OutputHeight() - pixel.y};
}

void EventSystem::InjectPointerDown(Vector2 canvasPoint, int pointerId) {
    // The pixel is fixed at the time of the call; a canvas change before the event is handled does
    // not shift it.
    Vector2 px = CanvasToPixel(canvasPoint);
    Feed(InputEvent::Pointer(InputEventType::PointerDown, px.x, px.y, pointerId));
}

void EventSystem::InjectPointerMove(Vector2 canvasPoint, int pointerId) {
    Vector2 px = CanvasToPixel(canvasPoint);
    InputEvent e = InputEvent::Pointer(InputEventType::PointerMove, px.x, px.y, pointerId);
    auto it = pointers_.find(pointerId);
    // A move of a pointer that is (or will be, by the queue) down is a drag.
    bool down = it != pointers_.end() && it->second.pressed;
    // Replays the waiting presses and releases over the current state, and the last one wins. In
    // InjectDrag the press is still queued when the moves are built, so the stored state alone
    // would mark them as not pressed. PointerMove goes by its own state and does not read this
    // flag.
    for (const InputEvent& q : queue_) {
        if (q.pointerId != pointerId) continue;
        if (q.type == InputEventType::PointerDown) down = true;
        if (q.type == InputEventType::PointerUp) down = false;
    }
    e.pressed = down;
    Feed(e);
}

void EventSystem::InjectPointerUp(Vector2 canvasPoint, int pointerId) {
    Vector2 px = CanvasToPixel(canvasPoint);
    Feed(InputEvent::Pointer(InputEventType::PointerUp, px.x, px.y, pointerId));
}

void EventSystem::InjectClick(Vector2 canvasPoint, int pointerId) {
    InjectPointerDown(canvasPoint, pointerId);
    InjectPointerUp(canvasPoint, pointerId);
}

void EventSystem::InjectDrag(Vector2 from, Vector2 to, int steps, int pointerId) {
    InjectPointerDown(from, pointerId);
    // Zero or negative steps become one move, which also avoids dividing by zero. The last move
    // has t = 1 and lands on `to`: with 4 steps from x 0 to 100 the moves are at 25, 50, 75 and
    // 100.
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        InjectPointerMove(Vector2::Lerp(from, to, t), pointerId);
    }
    InjectPointerUp(to, pointerId);
}

void EventSystem::InjectScroll(Vector2 canvasPoint, Vector2 wheel) {
    Vector2 px = CanvasToPixel(canvasPoint);
    // Uses the left mouse pointer's id, so the scroll updates that pointer's state. The wheel
    // amount is passed on unscaled.
    InputEvent e = InputEvent::Pointer(InputEventType::Scroll, px.x, px.y, kMouseLeft);
    e.pressed = false;
    e.scrollX = wheel.x;
    e.scrollY = wheel.y;
    Feed(e);
}

void EventSystem::InjectKey(KeyCode key, bool down) {
    Feed(InputEvent::Key(down ? InputEventType::KeyDown : InputEventType::KeyUp,
                         static_cast<int>(key)));
}

// The down and up records are cleared before the events are handled, so they last until the next
// Tick. Calling ProcessEvents directly adds to the current frame's records without clearing them.
void EventSystem::Tick(float) {
    keysDown_.clear();
    keysUp_.clear();
    for (int i = 0; i < 3; ++i)
        buttonsDown_[i] = buttonsUp_[i] = false;
    ProcessEvents();
}

void EventSystem::ProcessEvents() {
    // Handlers may queue more (an automation step); those wait for the next frame. Most frames
    // have no input: those build no list.
    if (queue_.empty()) return;
    std::deque<InputEvent> events;
    // Feed now pushes into a different deque, so handlers that inject input cannot invalidate the
    // loop's iterators.
    events.swap(queue_);
    for (const InputEvent& e : events)
        Handle(e);
}

void EventSystem::Handle(const InputEvent& event) {
    // The copy lets an interceptor add or remove interceptors while it is asked. One removed
    // during an event may still be asked about that event, so it has to live until the event is
    // done.
    auto interceptors = interceptors_;
    for (InputInterceptor* i : interceptors)
        if (i->InterceptInput(event)) return;
    switch (event.type) {
        case InputEventType::PointerDown:
            PointerDown(event);
            break;
        case InputEventType::PointerMove:
            PointerMove(event);
            break;
        case InputEventType::PointerUp:
            PointerUp(event);
            break;
        case InputEventType::Scroll:
            Scroll(event);
            break;
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            Key(event);
            break;
        case InputEventType::Paused:
        case InputEventType::Resumed:
            world_.Service<ApplicationPause>().Set(event.type == InputEventType::Paused);
            break;
        case InputEventType::Resized:  // the canvas system reads the new size from the renderer
        case InputEventType::Quit:
            break;
    }
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 pixel) {
    std::vector<GameObject*> hits;
    CanvasSystem* canvases = world_.FindService<CanvasSystem>();
    if (!canvases) return hits;
    const std::vector<DrawItem>& items = canvases->BuildDrawList();
    // The list is in draw order, so walking it backwards yields the top-most hit first. The
    // graphic's own hit test comes last and runs only for items whose area contains the pixel.
    // Duplicates are not removed: an object with two hit items appears twice.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const DrawItem& item = *it;
        if (!item.raycastable || !item.graphic->raycastTarget()) continue;
        if (!item.ContainsPixel(pixel)) continue;
        if (!item.graphic->IsRaycastLocationValid(pixel, item)) continue;
        hits.push_back(item.object);
    }
    return hits;
}

GameObject* EventSystem::Raycast(Vector2 pixel) {
    std::vector<GameObject*> hits = RaycastAll(pixel);
    return hits.empty() ? nullptr : hits.front();
}

GameObject* EventSystem::RaycastCanvas(Vector2 canvasPoint) {
    return Raycast(CanvasToPixel(canvasPoint));
}

EventSystem::PointerState& EventSystem::StateFor(const InputEvent& event) {
    auto [it, fresh] = pointers_.try_emplace(event.pointerId);
    // A new pointer starts at the event's own position, so its first delta is zero instead of a
    // jump from the origin. Touch ids are zero or above; mouse ids are negative.
    if (fresh) {
        it->second.data.pointerId = event.pointerId;
        it->second.data.touch = event.touch || event.pointerId >= 0;
        it->second.data.button = static_cast<PointerButton>(ButtonIndex(event.pointerId));
        it->second.data.position = ScreenPoint({event.x, event.y});
    }
    return it->second;
}

void EventSystem::UpdatePosition(PointerState& state, const InputEvent& event) {
    Vector2 screen = ScreenPoint({event.x, event.y});
    // The delta must be taken before the old position is overwritten. Both are screen points, so a
    // positive y delta means upwards.
    state.data.delta = screen - state.data.position;
    state.data.position = screen;
    state.data.canvasPosition = PixelToCanvas({event.x, event.y});
    state.data.used = false;
    // Follows whichever pointer moved last, touches included. Key and Repaint events take their
    // position from it.
    mousePosition_ = screen;
}

// Compares the old and new chains from target to root, and notifies only the objects that differ.
// Moving from C in B in A to D in A sends exits to C then B, and an enter to D; A hears nothing.
// Exits run from the inside out, enters from the outside in. The chains hold Refs because a
// handler may destroy objects that come later.
void EventSystem::UpdateHover(PointerState& state, GameObject* target) {
    std::vector<Ref<GameObject>> chain;
    for (GameObject* o = target; o; o = o->parent())
        chain.emplace_back(o);
    auto inChain = [](const std::vector<Ref<GameObject>>& list, GameObject* o) {
        for (auto& r : list)
            if (r.Get() == o) return true;
        return false;
    };
    // The new chain is stored before any handler runs, so a handler that asks about the pointer
    // sees the new target.
    auto old = state.hovered;
    state.hovered = chain;
    state.data.pointerEnter = target;
    for (auto& r : old) {
        GameObject* o = r.Get();
        if (o && !inChain(chain, o))
            ExecuteEvents::Execute<IPointerExitHandler>(o, state.data,
                                                        &IPointerExitHandler::OnPointerExit);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject* o = it->Get();
        if (o && !inChain(old, o))
            ExecuteEvents::Execute<IPointerEnterHandler>(o, state.data,
                                                         &IPointerEnterHandler::OnPointerEnter);
    }
}

void EventSystem::PointerDown(const InputEvent& event) {
    PointerState& state = StateFor(event);
    PointerEventData& data = state.data;
    UpdatePosition(state, event);
    // A press is not a movement, even if the pointer was last seen elsewhere.
    data.delta = {};
    GameObject* hit = Raycast({event.x, event.y});
    data.pointerCurrentRaycast = hit;
    data.pointerPressRaycast = hit;
    data.pressPosition = data.position;
    data.eligibleForClick = true;
    data.dragging = false;
    // Reset for each press before OnInitializePotentialDrag runs, so a drag handler can switch the
    // threshold off there for this press alone.
    data.useDragThreshold = true;
    state.pressed = true;
    int b = ButtonIndex(event.pointerId);
    buttonsHeld_[b] = true;
    buttonsDown_[b] = true;

    // Hover goes first, so an object gets OnPointerEnter before OnPointerDown; for a new touch
    // this is where it enters.
    UpdateHover(state, hit);

    // The object found here must also be the click handler at release to get a click. If a
    // button's child handles only the down event, the child takes the press and the button gets no
    // click.
    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, data, &IPointerDownHandler::OnPointerDown);
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    double now = world_.frameTime().time;
    if (press && press == data.pointerPress.Get() && now - data.clickTime < kDoubleClickSeconds)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = press;
    data.rawPointerPress = hit;

    // Searched independently of the press, so a button can take the press while an ancestor
    // becomes the drag handler. The potential-drag call goes to that object only, without a search
    // of its own.
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    data.pointerDrag = drag;
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);

    SendGui(GuiEventType::MouseDown, event, {});
}

void EventSystem::PointerMove(const InputEvent& event) {
    auto found = pointers_.find(event.pointerId);
    // A touch that is not down does not exist; a mouse may hover.
    if (found == pointers_.end() && event.pointerId >= 0) return;
    PointerState& state = StateFor(event);
    PointerEventData& data = state.data;
    UpdatePosition(state, event);
    // GUI events use top-left pixels, so y is flipped back: a screen delta of (3, 5) is sent as
    // (3, -5).
    Vector2 pixelDelta{data.delta.x, -data.delta.y};
    GameObject* hit = Raycast({event.x, event.y});
    data.pointerCurrentRaycast = hit;
    if (!data.touch || state.pressed) UpdateHover(state, hit);
    // A hovering mouse stops here, so the GUI stream gets no event for plain movement.
    if (!state.pressed) return;

    GameObject* drag = data.pointerDrag.Get();
    if (drag && !data.dragging) {
        Vector2 moved = data.position - data.pressPosition;
        // Measured straight from the press point, not summed along the path, and the limit itself
        // counts: with the default of 10, an offset of (6, 8) starts a drag and (3, 4) does not.
        float distance = std::sqrt(moved.x * moved.x + moved.y * moved.y);
        if (!data.useDragThreshold || distance >= static_cast<float>(pixelDragThreshold_)) {
            // `dragging` is still false while OnBeginDrag runs. The handler may destroy or replace
            // the drag object, so pointerDrag is read again below.
            ExecuteEvents::Execute<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag);
            data.dragging = true;
            // A drag is never a tap, also when one object handles both.
            data.eligibleForClick = false;
            // A separate press object gets its OnPointerUp now and is then forgotten, so the
            // release does not send a second one. If one object handles both, it stays recorded
            // and gets OnPointerUp at the release.
            GameObject* press = data.pointerPress.Get();
            if (press && press != data.pointerDrag.Get()) {
                ExecuteEvents::Execute<IPointerUpHandler>(press, data,
                                                          &IPointerUpHandler::OnPointerUp);
                data.pointerPress = nullptr;
                data.rawPointerPress = nullptr;
            }
        }
    }
    // The move that starts a drag also gets OnDrag, right after OnBeginDrag. If the drag object
    // has been destroyed, this is skipped but the drag goes on, and the release still sends
    // OnDrop.
    if (data.dragging && data.pointerDrag)
        ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(), data, &IDragHandler::OnDrag);
    // Sent for each handled move of a pressed pointer, also below the threshold or with no drag
    // handler.
    SendGui(GuiEventType::MouseDrag, event, pixelDelta);
}

void EventSystem::PointerUp(const InputEvent& event) {
    auto found = pointers_.find(event.pointerId);
    // A release without a recorded press is dropped, for instance when an interceptor took the
    // press; no button-up is recorded then.
    if (found == pointers_.end() || !found->second.pressed) return;
    PointerState& state = found->second;
    PointerEventData& data = state.data;
    UpdatePosition(state, event);
    GameObject* hit = Raycast({event.x, event.y});
    data.pointerCurrentRaycast = hit;
    int b = ButtonIndex(event.pointerId);
    buttonsHeld_[b] = false;
    buttonsUp_[b] = true;

    if (GameObject* press = data.pointerPress.Get())
        ExecuteEvents::Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // Read again because OnPointerUp may have destroyed the object. Releasing away from the
    // pressed object finds another click handler or none, so no click is sent.
    GameObject* press = data.pointerPress.Get();
    if (press && press == clickHandler && data.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(press, data,
                                                     &IPointerClickHandler::OnPointerClick);
    if (data.dragging) {
        // The drop comes before the end of the drag, and pointerDrag is cleared only after both,
        // so the drop target can still see what was dragged.
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, data, &IDropHandler::OnDrop);
        if (GameObject* drag = data.pointerDrag.Get())
            ExecuteEvents::Execute<IEndDragHandler>(drag, data, &IEndDragHandler::OnEndDrag);
    }
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
    data.eligibleForClick = false;
    state.pressed = false;

    SendGui(GuiEventType::MouseUp, event, {});
    if (event.pointerId >= 0) {
        // A lifted finger leaves whatever it was over.
        UpdateHover(state, nullptr);
        // Must stay last: `state` and `data` refer into the map entry removed here. The same touch
        // id starts afresh on its next press, while a mouse keeps its entry because it can hover.
        pointers_.erase(event.pointerId);
    }
}

// Leaves the pressed state and the hover chain alone. The wheel amount goes to pointer handlers as
// scrollDelta and to the GUI stream as its delta.
void EventSystem::Scroll(const InputEvent& event) {
    PointerState& state = StateFor(event);
    UpdatePosition(state, event);
    state.data.delta = {};
    state.data.scrollDelta = {event.scrollX, event.scrollY};
    GameObject* hit = Raycast({event.x, event.y});
    state.data.pointerCurrentRaycast = hit;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit, state.data, &IScrollHandler::OnScroll);
    SendGui(GuiEventType::ScrollWheel, event, {event.scrollX, event.scrollY});
}

void EventSystem::Key(const InputEvent& event) {
    int key = event.key;
    if (event.type == InputEventType::KeyDown) {
        // Auto-repeats change no key state and reach no GUI handler; only the interceptors see
        // them.
        if (event.repeat) return;
        if (!Contains(keysHeld_, key)) keysHeld_.push_back(key);
        keysDown_.push_back(key);
        SendGui(GuiEventType::KeyDown, event, {});
    } else {
        std::erase(keysHeld_, key);
        keysUp_.push_back(key);
        SendGui(GuiEventType::KeyUp, event, {});
    }
}

// Sends at once, without the queue or the interceptors. The stored screen point is flipped back to
// pixels because SendGui expects those.
void EventSystem::SendRepaint() {
    InputEvent at;
    at.x = mousePosition_.x;
    at.y = OutputHeight() - mousePosition_.y;
    SendGui(GuiEventType::Repaint, at, {});
}

void EventSystem::SendGui(GuiEventType type, const InputEvent& event, Vector2 delta) {
    GuiEvent gui;
    gui.type = type;
    gui.mousePosition = {event.x, event.y};
    gui.delta = delta;
    gui.canvasPosition = PixelToCanvas({event.x, event.y});
    gui.button = ButtonIndex(event.pointerId);
    gui.pointerId = event.pointerId;
    gui.touch = event.touch || event.pointerId >= 0;
    if (gui.isKey()) {
        // Key events take the last pointer position, turned back into top-left pixels.
        gui.mousePosition = {mousePosition_.x, OutputHeight() - mousePosition_.y};
        gui.keyCode = static_cast<KeyCode>(event.key);
    }
    const size_t listed = guiHandlers_.size();
    // Emptied and destroyed entries go first, because TreeKey needs a live component.
    std::erase_if(guiHandlers_, [](const GuiHandler& h) { return !h.component; });
    const bool moved = guiOrderStale_ || guiHandlers_.size() != listed;
    if (guiOrderStale_) {
        std::vector<std::pair<std::vector<int>, GuiHandler>> keyed;
        for (const GuiHandler& h : guiHandlers_)
            keyed.emplace_back(TreeKey(h.component.Get()), h);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < keyed.size(); ++i)
            guiHandlers_[i] = keyed[i].second;
        guiOrderStale_ = false;
    }
    // Closing up or sorting shifts the indices: in [A, empty, C], C moves from slot 2 to 1. The
    // map must match again before a handler runs, since OnGUI can enable or disable components and
    // so reach OnComponentEnabledChanged.
    if (moved) {
        guiSlots_.clear();
        for (size_t i = 0; i < guiHandlers_.size(); ++i)
            guiSlots_[guiHandlers_[i].component.Get()] = i;
    }
    // A handler may enable, disable or destroy others: each is checked again before it runs.
    std::vector<GuiHandler> handlers = guiHandlers_;
    // Runs over a copy because OnGUI can grow the list; a handler enabled meanwhile gets its first
    // event next time. The raw handler pointer is usable only while its component's Ref is alive,
    // so that is tested first.
    for (const GuiHandler& h : handlers) {
        Component* c = h.component.Get();
        if (c && c->isActiveAndEnabled()) h.handler->OnGUI(gui);
    }
}

bool EventSystem::GetKey(KeyCode key) const {
    return Contains(keysHeld_, static_cast<int>(key));
}
// A key pressed and released within one input phase is true both here and in GetKeyUp, while
// GetKey is already false.
bool EventSystem::GetKeyDown(KeyCode key) const {
    return Contains(keysDown_, static_cast<int>(key));
}
bool EventSystem::GetKeyUp(KeyCode key) const {
    return Contains(keysUp_, static_cast<int>(key));
}

// The range test comes first, so an index such as -1 or 3 gives false without reading the array.
bool EventSystem::GetMouseButton(int button) const {
    return button >= 0 && button < 3 && buttonsHeld_[button];
}
bool EventSystem::GetMouseButtonDown(int button) const {
    return button >= 0 && button < 3 && buttonsDown_[button];
}
bool EventSystem::GetMouseButtonUp(int button) const {
    return button >= 0 && button < 3 && buttonsUp_[button];
}

// Answers from the last hover update, without a new raycast: UI that moves under a resting pointer
// counts only after its next event. A destroyed target counts as none.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.data.pointerEnter.Get() != nullptr;
}

// Points at the live state, not a copy. For a touch it is valid only until that finger's release
// has been handled.
const PointerEventData* EventSystem::PointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

// Null and repeated additions are ignored, so one removal is enough. The pointer is not owned: it
// has to be removed before its object goes away.
void EventSystem::AddInterceptor(InputInterceptor* interceptor) {
    if (interceptor &&
        std::find(interceptors_.begin(), interceptors_.end(), interceptor) == interceptors_.end())
        interceptors_.push_back(interceptor);
}

void EventSystem::RemoveInterceptor(InputInterceptor* interceptor) {
    std::erase(interceptors_, interceptor);
}

}  // namespace Engine
