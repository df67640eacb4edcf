#pragma once
// A scroll view: drags move `content` inside `viewport` (the scroll rect's own rect when none is
// set) along the enabled axes. Released content keeps moving with the drag's velocity, slowing by
// `decelerationRate` per second (with inertia), and stays inside the viewport: Clamped stops it
// at the ends, Elastic lets a drag pull past them with resistance and springs back in
// `elasticity` seconds, Unrestricted lets it go anywhere. Content smaller than the viewport is
// held at the edge its pivot names (a top pivot keeps a short list at the top). The wheel
// scrolls by `scrollSensitivity` canvas units per step. Put a RectMask on the viewport to clip
// the content. A view at rest (not dragged, not moving, inside its bounds) spends a frame only
// on comparing the versions of its content, its viewport and their ancestors with the last ones.
//
// Normalized positions are 0..1: horizontal 0 = the content's left end in view, vertical 0 =
// the bottom end in view, 1 = the top.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

inline void ReflectEnum(TypeBuilder<MovementType>& t, MovementType*) {
    t.Name("MovementType").Member("Unrestricted", 0).Member("Elastic", 1).Member("Clamped", 2);
}

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    ScrollRect() = default;
    std::string_view TypeName() const override { return "ScrollRect"; }

    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    // The viewport, or the scroll rect's own rect when none is set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType t) { movementType_ = t; }
    float elasticity() const { return elasticity_; }
    void SetElasticity(float v) { elasticity_ = v; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool v) { inertia_ = v; }
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float v) { decelerationRate_ = v; }
    float scrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float v) { scrollSensitivity_ = v; }

    // Canvas units per second.
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);

    // Moves the content by `pages` heights (widths, for a horizontal-only view) of the viewport,
    // as the page keys do: positive shows what is above (left), as a wheel turned away from the
    // user. The move stops at the content's ends unless the movement is unrestricted.
    void ScrollPages(float pages);

    // Runs with the normalized position whenever the content moved.
    UIEvent<Vector2>& onValueChanged() { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    static void Reflect(TypeBuilder<ScrollRect>& t) {
        t.Name("ScrollRect")
            .Field("content", &ScrollRect::content_)
            .Field("viewport", &ScrollRect::viewport_)
            .Field("horizontal", &ScrollRect::horizontal_)
            .Field("vertical", &ScrollRect::vertical_)
            .Field("movementType", &ScrollRect::movementType_)
            .Field("elasticity", &ScrollRect::elasticity_)
            .Field("inertia", &ScrollRect::inertia_)
            .Field("decelerationRate", &ScrollRect::decelerationRate_)
            .Field("scrollSensitivity", &ScrollRect::scrollSensitivity_);
    }

protected:
    void Update() override;
    void OnDisable() override;

private:
    // The move of the content that would bring it back inside the viewport after moving it by
    // `delta` (zero when it already is, or with Unrestricted).
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    // The pointer in the viewport's local space.
    bool LocalPointer(const PointerEventData& eventData, Vector2& local) const;
    void NotifyIfMoved();
    // Whether the last Update found the content at rest (not dragged, not moving, inside its
    // bounds) and neither the content nor the viewport can have moved or resized since: then
    // the frame has nothing to do. Leaves what it looked at as the candidate for the next frame.
    bool StillAtRest();

    // A rect and its version: a world rect stays while its node and every ancestor keep their
    // versions (a move to another parent bumps the version of the node moved).
    struct Link {
        const RectTransform* rect;
        uint64_t version;
        bool operator==(const Link&) const = default;
    };
    // Compares `links` with the chain from `rect` up to its root and leaves the current chain
    // there; `seen` tells whether `seek` is on it.
    static bool RefreshChain(std::vector<Link>& links, const RectTransform* rect,
                             const RectTransform* seek, bool& seen);
    // What the last Update that found the content at rest worked with.
    struct Rest {
        std::vector<Link> content;   // the content and its ancestors
        std::vector<Link> viewport;  // the viewport and its ancestors, unless it is among those
        const RectTransform* viewportRect = nullptr;
        MovementType movementType = MovementType::Elastic;
        bool horizontal = false;
        bool vertical = false;
        bool valid = false;
    };

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 40;

    UIEvent<Vector2> onValueChanged_;
    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 previousPosition_;
    bool hasPrevious_ = false;
    Rect previousContentRect_;
    Rest rest_;
};

}  // namespace Engine
