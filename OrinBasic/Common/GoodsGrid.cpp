#include "OrinBasic/Common/GoodsGrid.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/WorldTransform.h"
#include "engine/ui/Camera.h"

namespace OrinBasic::Common {
namespace {

// Where the line through `point` along `direct` crosses the plane through `planePoint` with
// normal `planeNormal`; false when the line runs along the plane. (The framework's common
// tools have the same line-plane intersection; this is the cell's own minimal use of it.)
bool GridLineMeetsPlane(Engine::Vector3 point, Engine::Vector3 direct, Engine::Vector3 planeNormal,
                        Engine::Vector3 planePoint, Engine::Vector3& out) {
    Engine::Vector3 u = direct.normalized();
    float across = Engine::Vector3::Dot(u, planeNormal);
    if (std::fabs(across) < 1e-6f) return false;
    float d = Engine::Vector3::Dot(planePoint - point, planeNormal) / across;
    out = point + u * d;
    return std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z);
}

}  // namespace

IGoosForGrid* GoodsGrid::Goods() const {
    // An item that was a component and is gone is no item.
    if (goodsIsComponent_ && !goodsComponent_) return nullptr;
    return _goods;
}

void GoodsGrid::SetGoods(IGoosForGrid* goods) {
    if (goods == Goods()) return;
    _goods = goods;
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

bool GoodsGrid::TargetPosition(const Engine::PointerEventData& eventData, Engine::Vector3& out) {
    const Engine::Camera* camera = Engine::Camera::main(gameObject()->world());
    if (!camera) return false;
    Engine::Ray ray = camera->ScreenPointToRay(eventData.position);
    return GridLineMeetsPlane(ray.origin, ray.direction, Normal(), GetPos(), out);
}

void GoodsGrid::OnBeginDrag(Engine::PointerEventData& eventData) {
    IGoosForGrid* goods = Goods();
    if (!_drag || !goods) return;
    goods->OnBeginDrag(this);
    Engine::Vector3 at;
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
    if (Engine::GameObject* under = eventData.pointerCurrentRaycast.Get())
        target = under->GetComponentInParent<GoodsGrid>();
    goods->OnEndDrag(this, target);
}

void GoodsGrid::OnPointerClick(Engine::PointerEventData& eventData) {
    if (IGoosForGrid* goods = Goods()) goods->OnGridClick(eventData.dragging && _drag);
}

bool GoodsGrid::Equal(const GoodsGrid* a, const GoodsGrid* b) {
    if (!a || !b) return !a && !b;
    return a->_bagtype == b->_bagtype && a->_id == b->_id;
}

}  // namespace OrinBasic::Common
