#pragma once
// A cell of a bag or board that holds one item (IGoosForGrid) and lets it be dragged to another
// cell. The item follows the pointer on the cell's plane: the plane through the cell's centre
// (GetPos) whose normal is the cell's forward, up or right axis (`_normalType`), met by the ray
// of the pressing camera through the pointer (the main camera; the UI's, when the pointer event
// names none).
//   grid->SetGoods(sword);   // sword->SetPositionByGrid(grid->GetPos()), SetGoodsGrid(grid)
// An item that is a component is let go of when it is destroyed.
#include <cstdint>

#include "OrinBasic/Common/IGoosForGrid.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace OrinBasic::Common {

enum class NormalType { Formard = 0, Up = 1, Right = 2 };

inline void ReflectEnum(Engine::TypeBuilder<NormalType>& t, NormalType*) {
    t.Name("NormalType").Member("Formard", 0).Member("Up", 1).Member("Right", 2);
}

class GoodsGrid : public Engine::UIBehaviour,
                  public Engine::IBeginDragHandler,
                  public Engine::IDragHandler,
                  public Engine::IEndDragHandler,
                  public Engine::IPointerClickHandler {
public:
    GoodsGrid() = default;
    std::string_view TypeName() const override { return "GoodsGrid"; }

    IGoosForGrid* Goods() const;
    // A different item is stored and, when not null, placed on this cell.
    void SetGoods(IGoosForGrid* goods);
    bool Drag() const { return _drag; }
    void SetDrag(bool drag) { _drag = drag; }
    int32_t Id() const { return _id; }
    void SetId(int32_t id) { _id = id; }
    int32_t BagType() const { return _bagtype; }
    void SetBagType(int32_t type) { _bagtype = type; }

    // The cell's centre: its world position plus `_centerOffest` along its right, up and forward
    // axes.
    Engine::Vector3 GetPos() const;

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;

    // Equal when both are null, or both exist with the same bag type and id.
    static bool Equal(const GoodsGrid* a, const GoodsGrid* b);

    NormalType _normalType = NormalType::Formard;
    Engine::Vector3 _centerOffest;

    static void Reflect(Engine::TypeBuilder<GoodsGrid>& t) {
        t.Name("GoodsGrid")
            .Field("_drag", &GoodsGrid::_drag)
            .Field("_id", &GoodsGrid::_id)
            .Field("_bagtype", &GoodsGrid::_bagtype)
            .Field("_normalType", &GoodsGrid::_normalType)
            .Field("_centerOffest", &GoodsGrid::_centerOffest);
    }

private:
    Engine::Vector3 Normal();
    // Where the pointer of `eventData` meets the cell's plane; false when its ray runs along
    // the plane (or there is no camera).
    bool TargetPosition(const Engine::PointerEventData& eventData, Engine::Vector3& out);

    IGoosForGrid* _goods = nullptr;
    Engine::Ref<Engine::Component> goodsComponent_;  // the item, when it is a component
    bool goodsIsComponent_ = false;
    bool _drag = true;
    int32_t _id = 0;
    int32_t _bagtype = 0;
    Engine::Vector3 __normal;
};

}  // namespace OrinBasic::Common
