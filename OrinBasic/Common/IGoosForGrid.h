#pragma once
// An item that can sit on a GoodsGrid cell and be dragged between cells.
#include "engine/core/Math.h"

namespace OrinBasic::Common {

class GoodsGrid;

class IGoosForGrid {
public:
    // Moves the item to the cell's centre.
    virtual void SetPositionByGrid(Engine::Vector3 pos) = 0;
    virtual void SetGoodsGrid(GoodsGrid* gg) = 0;
    // The cell was clicked; `draging` when the click ended a drag.
    virtual void OnGridClick(bool draging) = 0;
    virtual void OnBeginDrag(GoodsGrid* grid) = 0;
    // The drag from `self` ended over `target` (null: over no cell).
    virtual void OnEndDrag(GoodsGrid* self, GoodsGrid* target) = 0;

protected:
    ~IGoosForGrid() = default;
};

}  // namespace OrinBasic::Common
