/*
 * Holds one item on a cell and turns pointer events into calls on that item. SetGoods places the
 * item and tells it its cell; during a drag the item is moved to where the pointer's ray meets the
 * cell's plane, which TargetPosition works out from Normal and GetPos. The handlers reach the item
 * through Goods, so a destroyed component counts as no item. The end of a drag is only reported:
 * moving the item to the target cell is left to the item.
 */
#include "OrinBasic/Common/GoodsGrid.h"

#include <cmath>

#include "OrinBasic/Common/CommonTool.h"
#include "engine/core/GameObject.h"
#include "engine/core/WorldTransform.h"
#include "engine/ui/Camera.h"

namespace OrinBasic::Common {

IGoosForGrid* GoodsGrid::Goods() const {
    // An item that was a component and is gone is no item.
    if (goodsIsComponent_ && !goodsComponent_) return nullptr;
    return _goods;
}

void GoodsGrid::SetGoods(IGoosForGrid* goods) {
    // Compared with Goods, not _goods, so a new item is still accepted when it happens to have the
    // address of a destroyed one.
    if (goods == Goods()) return;
    _goods = goods;
    // The Ref notices when a component item is destroyed; the flag tells an expired Ref from an
    // item that never was a component.
    auto* component = dynamic_cast<Engine::Component*>(goods);
    goodsIsComponent_ = component != nullptr;
    goodsComponent_ = Engine::Ref<Engine::Component>(component);
    if (!goods) return;
    goods->SetPositionByGrid(GetPos());
    goods->SetGoodsGrid(this);
}

Engine::Vector3 GoodsGrid::GetPos() const {
    const Engine::GameObject* self = gameObject();
    Engine::Matrix3 turn = Engine::WorldTransform::Rotation(self);
    return Engine::WorldTransform::Position(self) + turn.right() * _centerOffest.x +
           turn.up() * _centerOffest.y + turn.forward() * _centerOffest.z;
}

Engine::Vector3 GoodsGrid::Normal() {
    Engine::Matrix3 turn = Engine::WorldTransform::Rotation(gameObject());
    switch (_normalType) {
        case NormalType::Formard:
            __normal = turn.forward();
            break;
        case NormalType::Up:
            __normal = turn.up();
            break;
        case NormalType::Right:
            __normal = turn.right();
            break;
    }
    return __normal;
}

// Writes `out` only on success. Plane and ray are worked out anew on each call, so a cell or
// camera that moves during the drag is followed.
bool GoodsGrid::TargetPosition(const Engine::PointerEventData& eventData, Engine::Vector3& out) {
    const Engine::Camera* camera = Engine::Camera::main(gameObject()->world());
    if (!camera) return false;
    Engine::Ray ray = camera->ScreenPointToRay(eventData.position);
    std::optional<Engine::Vector3> hit =
        CommonTool::PointOfLineAndPlane(ray.origin, ray.direction, Normal(), GetPos());
    if (!hit) return false;
    out = *hit;
    return true;
}

void GoodsGrid::OnBeginDrag(Engine::PointerEventData& eventData) {
    IGoosForGrid* goods = Goods();
    if (!_drag || !goods) return;
    goods->OnBeginDrag(this);
    Engine::Vector3 at;
    // Goods is asked again because the item's OnBeginDrag may have changed or emptied this cell.
    if (Goods() && TargetPosition(eventData, at)) Goods()->SetPositionByGrid(at);
}

void GoodsGrid::OnDrag(Engine::PointerEventData& eventData) {
    IGoosForGrid* goods = Goods();
    if (!_drag || !goods) return;
    Engine::Vector3 at;
    if (TargetPosition(eventData, at)) goods->SetPositionByGrid(at);
}

void GoodsGrid::OnEndDrag(Engine::PointerEventData& eventData) {
    IGoosForGrid* goods = Goods();
    if (!_drag || !goods) return;
    GoodsGrid* target = nullptr;
    // The raycast may hit a child of a cell, so the parents are searched too; `target` stays null
    // when no cell is found.
    if (Engine::GameObject* under = eventData.pointerCurrentRaycast.Get())
        target = under->GetComponentInParent<GoodsGrid>();
    goods->OnEndDrag(this, target);
}

void GoodsGrid::OnPointerClick(Engine::PointerEventData& eventData) {
    // With dragging switched off on this cell, a click after pointer movement is reported as a
    // plain click.
    if (IGoosForGrid* goods = Goods()) goods->OnGridClick(eventData.dragging && _drag);
}

bool GoodsGrid::Equal(const GoodsGrid* a, const GoodsGrid* b) {
    if (!a || !b) return !a && !b;
    return a->_bagtype == b->_bagtype && a->_id == b->_id;
}

}  // namespace OrinBasic::Common
