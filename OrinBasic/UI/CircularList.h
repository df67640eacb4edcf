#pragma once
// A grid list over many data rows with a fixed set of cells: as a scroll view moves the content
// area (`_container`), the cells in view are given the data they now show through `_onRender`
// (cell index, data index, the cell's local position in the content), and only cells whose data
// changed are drawn again.
//   list->InitData(2, 5, render);   // 2 x 5 recycled cells
//   list->RefreshData(2, 100);      // 2 x 100 data cells; draws every cell
// Data indices count across rows (`Horizontal`: row * columns + column) or down columns
// (`Vertical`). The list redraws once per frame when its content moved a quarter of a cell or
// more. With fewer data rows or columns than cells, the cells without data are hidden and
// nothing is drawn in them: no index past the data or the cells is ever handed out.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace OrinBasic::UI {

class CircularList : public Engine::Component {
public:
    enum class RankType { Horizontal = 0, Vertical = 1 };
    struct IntVector2 {
        int x = 0;
        int y = 0;
        bool operator==(const IntVector2&) const = default;
    };
    using RenderCallback = Engine::Delegate<void(int, int, Engine::Vector3)>;

    CircularList() = default;
    std::string_view TypeName() const override { return "CircularList"; }

    Engine::Vector2 _cellSize{100, 100};
    RankType _rankType = RankType::Horizontal;
    Engine::Ref<Engine::RectTransform> _container;
    // The cell objects, by cell index; a cell without data is hidden.
    std::vector<Engine::Ref<Engine::GameObject>> _items;
    RenderCallback _onRender;
    int32_t data_xcount = 0;
    int32_t data_ycount = 0;
    int32_t cell_xcount = 0;
    int32_t cell_ycount = 0;
    std::vector<int32_t> recordArr;
    Engine::Vector2 oldPos;

    void InitData(int32_t cellcountX, int32_t cellcountY, RenderCallback onRender);
    void RefreshData(int32_t x, int32_t y);
    void UpdateRender(bool force = false);
    // Puts the content at (cell width * x, cell height * y).
    void GoTo(int32_t x, int32_t y);

    static void Reflect(Engine::TypeBuilder<CircularList>& t);

protected:
    void Update() override { UpdateRender(false); }

private:
    IntVector2 FirstDataPos() const;
    int32_t DataIndex(int32_t x, int32_t y) const;
    int32_t CellIndex(int32_t x, int32_t y) const;
    Engine::Vector2 GetPos(int32_t x, int32_t y) const;
    bool CheckChangeAndRecord(int32_t cellIndex, int32_t dataIndex);
    void ShowCell(int32_t cellIndex, bool shown);
};

inline void ReflectEnum(Engine::TypeBuilder<CircularList::RankType>& t, CircularList::RankType*) {
    t.Name("RankType").Member("Horizontal", 0).Member("Vertical", 1);
}

inline void CircularList::Reflect(Engine::TypeBuilder<CircularList>& t) {
    t.Name("CircularList")
        .Field("_cellSize", &CircularList::_cellSize)
        .Field("_rankType", &CircularList::_rankType)
        .Field("_container", &CircularList::_container)
        .Field("_items", &CircularList::_items);
}

}  // namespace OrinBasic::UI
