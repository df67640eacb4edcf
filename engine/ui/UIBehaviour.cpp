#include "engine/ui/UIBehaviour.h"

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

}  // namespace

void UIBehaviour::CheckDimensions(Vector2 size) {
    if (sizeKnown_ && NearlyEqual(size.x, lastSize_.x) && NearlyEqual(size.y, lastSize_.y)) return;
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
    auto* self = const_cast<UIBehaviour*>(this);
    Interfaces& i = interfaces_;
    i.element = CachedCast<ILayoutElement>(self);
    i.controller = CachedCast<ILayoutController>(self);
    i.group = CachedCast<ILayoutGroup>(self);
    i.selfController = CachedCast<ILayoutSelfController>(self);
    i.layoutElement = CachedCast<LayoutElement>(self);
    i.graphic = CachedCast<Graphic>(self);
    i.canvas = CachedCast<Canvas>(self);
    i.mask = CachedCast<RectMask>(self);
    i.raycaster = CachedCast<GraphicRaycaster>(self);
    i.handlers = BitIf<IPointerEnterHandler>(this) | BitIf<IPointerExitHandler>(this) |
                 BitIf<IPointerDownHandler>(this) | BitIf<IPointerUpHandler>(this) |
                 BitIf<IPointerClickHandler>(this) | BitIf<IInitializePotentialDragHandler>(this) |
                 BitIf<IBeginDragHandler>(this) | BitIf<IDragHandler>(this) |
                 BitIf<IEndDragHandler>(this) | BitIf<IDropHandler>(this) |
                 BitIf<IScrollHandler>(this) | BitIf<IGuiEventHandler>(this);
    interfacesKnown_ = true;
}

}  // namespace Engine
