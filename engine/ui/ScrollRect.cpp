/*
 * Moves a content rect within a viewport in answer to pointer input, and lets it glide, spring
 * back or stop at its ends over time. The drag, wheel and page handlers write the content's
 * anchored position at once; Update then carries on any velocity, pulls the content back inside
 * and fires the change event. Most moves pass through CalculateOffset, which says how far a
 * proposed position lies out of bounds. A drag needs OnBeginDrag first, because OnDrag works from
 * the start points recorded there. The rest_ snapshot lets Update return early while nothing has
 * changed.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {
namespace {

// How far content pulled `overStretch` past an end shows, for a viewport of `viewSize`: the
// further it is pulled, the less it follows.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // Grows almost linearly at first and stays below viewSize however far the pull goes. With a
    // view of 100, a pull of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
    float magnitude = (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize;
    return overStretch < 0 ? -magnitude : magnitude;
}

// One step of a critically damped spring towards target. `velocity` is carried between calls, so
// the caller must hand back the same variable each frame.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

float Axis(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void SetAxis(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return rectTransform();
}

// `delta` counts from where the content is now, because the world rects already include its
// current position. Callers with a target position must therefore pass target minus
// anchoredPosition().
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    RectTransform* content = content_.Get();
    if (!content || movementType_ == MovementType::Unrestricted) return offset;
    Rect view = viewport()->WorldRect();
    Rect c = content->WorldRect();
    Vector2 min{c.x + delta.x, c.y + delta.y};
    Vector2 max{c.xMax() + delta.x, c.yMax() + delta.y};
    Vector2 viewMin{view.x, view.y};
    Vector2 viewMax{view.xMax(), view.yMax()};
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal_ : vertical_)) continue;
        float contentMin = Axis(min, axis), contentMax = Axis(max, axis);
        float vMin = Axis(viewMin, axis), vMax = Axis(viewMax, axis);
        float extra = (vMax - vMin) - (contentMax - contentMin);
        if (extra > 0) {
            // Shorter than the view: it counts as view-sized, grown around its pivot.
            float pivot = Axis(content->pivot(), axis);
            // Example: a view from 0 to 100 and content from 50 to 90 with pivot 1. Extra is 60,
            // so the content counts as -10 to 90 and the result is +10, which puts its top at 100.
            contentMin -= extra * pivot;
            contentMax += extra * (1 - pivot);
        }
        float o = 0;
        if (contentMin > vMin)
            o = vMin - contentMin;
        else if (contentMax < vMax)
            o = vMax - contentMax;
        SetAxis(offset, axis, o);
    }
    return offset;
}

// Disabled axes keep their current value, so callers may compute both. One non-finite coordinate
// drops the whole move.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = content_.Get();
    if (!content) return;
    Vector2 current = content->anchoredPosition();
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
    if (position == current) return;
    content->SetAnchoredPosition(position);
}

// Measured in the viewport and not in the content: the content moves during the drag, which would
// shift the very space the pointer is measured in.
bool ScrollRect::LocalPointer(const PointerEventData& eventData, Vector2& local) const {
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport(), eventData.position,
                                                                    local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !content_ || !isActiveAndEnabled()) return;
    // When the point cannot be converted dragging_ stays false, so the OnDrag calls that follow
    // are ignored.
    if (!LocalPointer(eventData, pointerStartLocal_)) return;
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != PointerButton::Left || !content_) return;
    Vector2 local;
    if (!LocalPointer(eventData, local)) return;
    // Taken from the drag's start and not added up per event, so pointer travel beyond an end must
    // be undone before the content leaves that end again.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    // Puts the content exactly at the end it was pulled past. For Elastic, the lines below let
    // part of the pull show again: an offset of -100 in a view of 100 leaves it about 35.5 past
    // the end.
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        Rect view = viewport()->WorldRect();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentAnchoredPosition(position);
}

// velocity_ is kept, so Update can let the content glide on from the speed measured during the
// drag.
void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!content_ || !isActiveAndEnabled()) return;
    Vector2 wheel = eventData.scrollDelta;
    // One wheel direction only scrolls the other axis when that is the only one enabled.
    if (vertical_ && !horizontal_) {
        // The stronger direction wins: a wheel of (3, 1) on a vertical-only view scrolls by 3.
        if (std::fabs(wheel.x) > std::fabs(wheel.y)) wheel.y = wheel.x;
        wheel.x = 0;
    } else if (horizontal_ && !vertical_) {
        if (std::fabs(wheel.y) > std::fabs(wheel.x)) wheel.x = wheel.y;
        wheel.y = 0;
    }
    // Turning the wheel away from the user shows what is above: the content moves down.
    Vector2 position = content_->anchoredPosition();
    position.x += wheel.x * scrollSensitivity_;
    position.y -= wheel.y * scrollSensitivity_;
    // Only Clamped is limited here. With Elastic the wheel may push past an end, and Update
    // springs the content back.
    if (movementType_ == MovementType::Clamped)
        position += CalculateOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
}

// Vertical wins when both axes are enabled. With a view height of 300, pages = -1 raises the
// content by 300 and shows what is below.
void ScrollRect::ScrollPages(float pages) {
    if (!content_ || !isActiveAndEnabled()) return;
    const Rect view = viewport()->rect();
    Vector2 position = content_->anchoredPosition();
    if (vertical_)
        position.y -= pages * view.height;
    else if (horizontal_)
        position.x += pages * view.width;
    else
        return;
    StopMovement();
    // Applied for Elastic too, so a page move ends at the content's end instead of passing it and
    // springing back.
    position += CalculateOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
}

// Does not stop at the first difference, since `links` must hold the whole current chain for the
// next comparison. `seen` is only ever set to true, so the caller must start it as false.
bool ScrollRect::RefreshChain(std::vector<Link>& links, const RectTransform* rect,
                              const RectTransform* seek, bool& seen) {
    bool same = true;
    size_t i = 0;
    for (const RectTransform* r = rect; r; ++i) {
        if (r == seek) seen = true;
        const Link now{r, r->version()};
        if (i == links.size()) {
            links.push_back(now);
            same = false;
        } else if (!(links[i] == now)) {
            links[i] = now;
            same = false;
        }
        const GameObject* parent = r->gameObject() ? r->gameObject()->parent() : nullptr;
        r = parent ? parent->rectTransform() : nullptr;
    }
    // The chain became shorter: drop the old tail.
    if (i != links.size()) {
        links.resize(i);
        same = false;
    }
    return same;
}

bool ScrollRect::StillAtRest() {
    const RectTransform* view = viewport();
    bool viewportOnChain = false;
    bool same = RefreshChain(rest_.content, content_.Get(), view, viewportOnChain);
    if (viewportOnChain) {
        // With the viewport among the content's ancestors its versions are already compared.
        // Clearing the list makes a later separate chain count as changed.
        rest_.viewport.clear();
    } else {
        bool unused = false;
        // RefreshChain stands before `&& same` so that it runs, and updates the list, even when
        // the content's chain differed.
        same = RefreshChain(rest_.viewport, view, nullptr, unused) && same;
    }
    // rest_.valid still holds the last frame's verdict here, so this must come before the snapshot
    // is overwritten below.
    same = same && rest_.valid && rest_.viewportRect == view &&
           rest_.movementType == movementType_ && rest_.horizontal == horizontal_ &&
           rest_.vertical == vertical_;
    rest_.viewportRect = view;
    rest_.movementType = movementType_;
    rest_.horizontal = horizontal_;
    rest_.vertical = vertical_;
    // This frame's state is the candidate; Update drops it when the content is not at rest.
    rest_.valid = true;
    return same;
}

void ScrollRect::Update() {
    RectTransform* content = content_.Get();
    if (!content) return;
    float dt = Time::deltaTime();
    // Also guards the division by dt in the velocity measurement below.
    if (dt <= 0) return;
    // Nothing moves by itself while it is dragged or has a velocity. Otherwise, when the last
    // frame found it inside its bounds and no rect changed since, the bounds check would find
    // the same and nothing has moved to notify about.
    const bool still = StillAtRest();
    if (!dragging_ && velocity_.x == 0 && velocity_.y == 0 && still) return;
    Vector2 offset = CalculateOffset({0, 0});
    if (dragging_ || offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)
        rest_.valid = false;
    if (!dragging_ && (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
        Vector2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float p = Axis(position, axis);
            float v = Axis(velocity_, axis);
            float o = Axis(offset, axis);
            if (movementType_ == MovementType::Elastic && o != 0) {
                // Aims at the in-bounds position p + o. The offset is worked out anew each frame,
                // so the spring goes on even after a small v was set to 0.
                p = SmoothDamp(p, p + o, v, elasticity_, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia_) {
                // The power of dt makes the slowdown independent of the frame rate: at 0.135, a
                // speed of 1000 is 135 after one second, in however many steps. Speeds below 1
                // unit per second end the glide.
                v *= std::pow(std::clamp(decelerationRate_, 0.0f, 1.0f), dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
            SetAxis(position, axis, p);
            SetAxis(velocity_, axis, v);
        }
        if (movementType_ == MovementType::Clamped) {
            Vector2 back = CalculateOffset(position - content->anchoredPosition());
            position += back;
            // Stopped by an end: the movement along that axis is over.
            if (back.x != 0) velocity_.x = 0;
            if (back.y != 0) velocity_.y = 0;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_) {
        Vector2 now = content->anchoredPosition();
        // previousPosition_ is the position at the last NotifyIfMoved, so this has to run before
        // the call below.
        Vector2 measured = (now - previousPosition_) * (1.0f / dt);
        // Smooths the speed over several frames: at dt = 0.02 a new measurement weighs 0.2, so a
        // move of 10 units (500 per second) lifts a velocity of 0 to 100. Holding the pointer
        // still lets it fade before the release.
        velocity_ = Vector2::Lerp(velocity_, measured, std::min(1.0f, dt * 10));
    }
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    RectTransform* content = content_.Get();
    if (!content) return;
    Vector2 now = content->anchoredPosition();
    Rect rect = content->rect();
    // A resize counts as a move because the normalized position depends on the content's size. The
    // first call only records and fires nothing.
    bool moved = !hasPrevious_ || !(now == previousPosition_) || !(rect == previousContentRect_);
    previousPosition_ = now;
    previousContentRect_ = rect;
    // The new state is stored before the listeners run, so a move made by a listener is noticed by
    // a later Update.
    if (moved && hasPrevious_) onValueChanged_.Invoke(normalizedPosition());
    hasPrevious_ = true;
}

// Ends the drag as well, so further OnDrag calls do nothing until a new OnBeginDrag.
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

Vector2 ScrollRect::normalizedPosition() const {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetHorizontalNormalizedPosition(p.x);
    SetVerticalNormalizedPosition(p.y);
}

float ScrollRect::horizontalNormalizedPosition() const {
    RectTransform* content = content_.Get();
    if (!content) return 0;
    Rect view = viewport()->WorldRect();
    Rect c = content->WorldRect();
    float room = c.width - view.width;
    // Nothing to scroll, and no division by zero: the answer is just 1 or 0, by which left end
    // lies further left.
    if (room <= 0) return view.x > c.x ? 1.0f : 0.0f;
    // Not limited to 0..1, so content pulled past an end reads outside that range. Example:
    // content 300 wide at -50 in a view 100 wide at 0 gives 50 / 200 = 0.25.
    return (view.x - c.x) / room;
}

float ScrollRect::verticalNormalizedPosition() const {
    RectTransform* content = content_.Get();
    if (!content) return 0;
    Rect view = viewport()->WorldRect();
    Rect c = content->WorldRect();
    float room = c.height - view.height;
    if (room <= 0) return view.y > c.y ? 1.0f : 0.0f;
    // y points up, so this is the share of the room hidden below the view: 0 at the bottom end, 1
    // at the top.
    return (view.y - c.y) / room;
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    RectTransform* content = content_.Get();
    if (!content || !std::isfinite(v)) return;
    Rect view = viewport()->WorldRect();
    Rect c = content->WorldRect();
    float room = std::max(0.0f, c.width - view.width);
    // The getter solved for the content's left end: v = 0.25 with a room of 200 and the view at 0
    // wants it at -50.
    float wantedMin = view.x - v * room;
    Vector2 p = content->anchoredPosition();
    p.x += wantedMin - c.x;
    // Writes directly, so this works on a disabled axis too. The change event follows from a later
    // Update.
    if (!(p == content->anchoredPosition())) content->SetAnchoredPosition(p);
    velocity_.x = 0;
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    RectTransform* content = content_.Get();
    if (!content || !std::isfinite(v)) return;
    Rect view = viewport()->WorldRect();
    Rect c = content->WorldRect();
    float room = std::max(0.0f, c.height - view.height);
    // For v = 1 the content's bottom lies a full room below the view's, which brings the top ends
    // together.
    float wantedMin = view.y - v * room;
    Vector2 p = content->anchoredPosition();
    p.y += wantedMin - c.y;
    if (!(p == content->anchoredPosition())) content->SetAnchoredPosition(p);
    velocity_.y = 0;
}

}  // namespace Engine
