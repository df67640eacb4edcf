/*
 * Reports real size changes to a component, passes its dirty marks to the canvas system, and finds
 * which UI interfaces it implements. The marks go through the object's world and are dropped
 * without one, or when the world has no canvas system. The interface search casts once per class
 * and thread, stores byte offsets, and rebuilds the pointers of later objects of that class by
 * adding those offsets to their own address.
 */
#include "engine/ui/UIBehaviour.h"

#include <cstddef>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/CastCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"

namespace Engine {
namespace {

template <class H>
uint32_t BitIf(const UIBehaviour* self) {
    return CachedCast<const H>(self) ? kHandlerBit<H> : 0;
}

// Zero cannot stand for "not implemented", because a part may lie at the very start of the object.
constexpr std::ptrdiff_t kNoOffset = PTRDIFF_MIN;

std::ptrdiff_t OffsetOf(const void* part, const char* base) {
    return part ? static_cast<const char*>(part) - base : kNoOffset;
}

template <class T>
T* PartAt(char* base, std::ptrdiff_t offset) {
    return offset == kNoOffset ? nullptr : reinterpret_cast<T*>(base + offset);
}

}  // namespace

void UIBehaviour::CheckDimensions(Vector2 size) {
    // lastSize_ holds the last size reported, not the last one checked, so a slow drift made of
    // steps too small to notice still adds up to a notice.
    if (sizeKnown_ && NearlyEqual(size.x, lastSize_.x) && NearlyEqual(size.y, lastSize_.y)) return;
    // Stored before the notice runs, so a nested check with the same size returns at once instead
    // of recursing.
    sizeKnown_ = true;
    lastSize_ = size;
    OnRectTransformDimensionsChange();
}

void UIBehaviour::SetLayoutDirty() {
    GameObject* o = gameObject();
    if (!o || !o->world()) return;
    if (auto* canvases = o->world()->FindService<CanvasSystem>()) canvases->MarkLayoutInputs(o);
}

void UIBehaviour::SetDrawDirty() {
    GameObject* o = gameObject();
    if (!o || !o->world()) return;
    if (auto* canvases = o->world()->FindService<CanvasSystem>()) canvases->MarkDraw(o);
}

void UIBehaviour::FindInterfaces() const {
    // Where each interface lies inside an object depends only on the object's class, so the
    // casts are made for the first component of a class and their offsets serve the others.
    struct Offsets {
        // A new interface needs a field here, a cast in the block below and a PartAt line after
        // it; missing the last leaves its pointer null.
        std::ptrdiff_t element, controller, group, selfController, layoutElement, graphic, canvas,
            mask, raycaster;
        uint32_t handlers;
    };
    auto* self = const_cast<UIBehaviour*>(this);
    auto* base = reinterpret_cast<char*>(self);
    // Each thread fills its own table, so no lock is needed.
    thread_local std::unordered_map<const std::type_info*, Offsets> known;
    // typeid on the object gives its dynamic class. While a base constructor runs that is still
    // the base, so the interfaces must not be asked for before construction ends, or the smaller
    // set is kept.
    auto [it, fresh] = known.try_emplace(&typeid(*self));
    Offsets& o = it->second;
    if (fresh) {
        auto at = [base](const void* part) { return OffsetOf(part, base); };
        o.element = at(CachedCast<ILayoutElement>(self));
        o.controller = at(CachedCast<ILayoutController>(self));
        o.group = at(CachedCast<ILayoutGroup>(self));
        o.selfController = at(CachedCast<ILayoutSelfController>(self));
        o.layoutElement = at(CachedCast<LayoutElement>(self));
        o.graphic = at(CachedCast<Graphic>(self));
        o.canvas = at(CachedCast<Canvas>(self));
        o.mask = at(CachedCast<RectMask>(self));
        o.raycaster = at(CachedCast<GraphicRaycaster>(self));
        o.handlers = BitIf<IPointerEnterHandler>(this) | BitIf<IPointerExitHandler>(this) |
                     BitIf<IPointerDownHandler>(this) | BitIf<IPointerUpHandler>(this) |
                     BitIf<IPointerClickHandler>(this) |
                     BitIf<IInitializePotentialDragHandler>(this) | BitIf<IBeginDragHandler>(this) |
                     BitIf<IDragHandler>(this) | BitIf<IEndDragHandler>(this) |
                     BitIf<IDropHandler>(this) | BitIf<IScrollHandler>(this) |
                     BitIf<IGuiEventHandler>(this);
    }
    Interfaces& i = interfaces_;
    // If the first object has its element part 48 bytes in, a later one of that class gets base +
    // 48, with no cast.
    i.element = PartAt<ILayoutElement>(base, o.element);
    i.controller = PartAt<ILayoutController>(base, o.controller);
    i.group = PartAt<ILayoutGroup>(base, o.group);
    i.selfController = PartAt<ILayoutSelfController>(base, o.selfController);
    i.layoutElement = PartAt<LayoutElement>(base, o.layoutElement);
    i.graphic = PartAt<Graphic>(base, o.graphic);
    i.canvas = PartAt<Canvas>(base, o.canvas);
    i.mask = PartAt<RectMask>(base, o.mask);
    i.raycaster = PartAt<GraphicRaycaster>(base, o.raycaster);
    i.handlers = o.handlers;
    interfacesKnown_ = true;
}

}  // namespace Engine
