/*
 * Maps a scrolled window of a large data grid onto a small fixed set of cells. InitData must come
 * first, since it sizes the records; RefreshData then sets the data counts and forces a full draw,
 * and after that Update polls the content's position. UpdateRender finds the first column and row
 * in view, turns each place in the window into a cell index and a data index, and calls _onRender
 * where the recorded data index changed.
 */
#include "OrinBasic/UI/CircularList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace OrinBasic::UI {

void CircularList::InitData(int32_t cellcountX, int32_t cellcountY, RenderCallback onRender) {
    _onRender = std::move(onRender);
    if (!_container) _container = rectTransform();
    Engine::RectTransform* c = _container.Get();
    // Pivot at the top-left corner, without moving the content on the screen.
    Engine::Vector2 size = c->rectSize();
    Engine::Vector2 oldPivot = c->pivot();
    Engine::Vector2 newPivot{0, 1};
    // The anchored position follows the pivot, so it is shifted by the same part of the size: a
    // 200 x 400 content with pivot (0.5, 0.5) moves by (-100, 200).
    c->SetPivot(newPivot);
    c->SetAnchoredPosition(c->anchoredPosition() + (newPivot - oldPivot) * size);
    c->SetAnchors({0, 1}, {0, 1});
    cell_xcount = std::max(0, cellcountX);
    cell_ycount = std::max(0, cellcountY);
    recordArr.assign(static_cast<size_t>(cell_xcount) * static_cast<size_t>(cell_ycount), -1);
}

void CircularList::RefreshData(int32_t x, int32_t y) {
    data_xcount = std::max(0, x);
    data_ycount = std::max(0, y);
    if (Engine::RectTransform* c = _container.Get())
        c->SetSizeDelta({_cellSize.x * static_cast<float>(data_xcount),
                         _cellSize.y * static_cast<float>(data_ycount)});
    UpdateRender(true);
}

void CircularList::GoTo(int32_t x, int32_t y) {
    if (Engine::RectTransform* c = _container.Get()) c->SetAnchoredPosition(GetPos(x, y));
}

CircularList::IntVector2 CircularList::FirstDataPos() const {
    Engine::Vector2 pos = _container->anchoredPosition();
    auto first = [](float offset, float cell, int32_t data, int32_t cells) {
        // The last start that still fills the cells: 100 rows on 5 cells stop at 95. With a cell
        // height of 100 and pos.y at 250, the first row is 2.
        int32_t top = std::max(0, data - cells);
        if (!(cell > 0)) return 0;
        double at = std::floor(static_cast<double>(offset) / cell);
        return static_cast<int32_t>(std::clamp(at, 0.0, static_cast<double>(top)));
    };
    return {first(-pos.x, _cellSize.x, data_xcount, cell_xcount),
            first(pos.y, _cellSize.y, data_ycount, cell_ycount)};
}

int32_t CircularList::DataIndex(int32_t x, int32_t y) const {
    switch (_rankType) {
        case RankType::Horizontal:
            return y * data_xcount + x;
        case RankType::Vertical:
            return x * data_ycount + y;
    }
    return -1;
}

int32_t CircularList::CellIndex(int32_t x, int32_t y) const {
    // Wrapping gives an entering row the cells of the row that left: with 2 x 5 cells, rows 2 and
    // 7 share cells, and column 1 of row 7 gets cell 5. Both counts must be above zero, which
    // UpdateRender checks.
    return (y % cell_ycount) * cell_xcount + (x % cell_xcount);
}

Engine::Vector2 CircularList::GetPos(int32_t x, int32_t y) const {
    return {_cellSize.x * static_cast<float>(x), _cellSize.y * static_cast<float>(y)};
}

bool CircularList::CheckChangeAndRecord(int32_t cellIndex, int32_t dataIndex) {
    int32_t& recorded = recordArr[static_cast<size_t>(cellIndex)];
    if (recorded == dataIndex) return false;
    recorded = dataIndex;
    return true;
}

void CircularList::ShowCell(int32_t cellIndex, bool shown) {
    if (cellIndex < 0 || static_cast<size_t>(cellIndex) >= _items.size()) return;
    Engine::GameObject* item = _items[static_cast<size_t>(cellIndex)].Get();
    if (item && item->activeSelf() != shown) item->SetActive(shown);
}

void CircularList::UpdateRender(bool force) {
    Engine::RectTransform* c = _container.Get();
    if (!c || cell_xcount <= 0 || cell_ycount <= 0 || recordArr.empty()) return;
    Engine::Vector2 pos = c->anchoredPosition();
    // oldPos is the position at the last draw, not the last frame, so slow movement adds up until
    // it reaches a quarter cell on either axis.
    if (!force && std::fabs(pos.x - oldPos.x) < _cellSize.x * 0.25f &&
        std::fabs(pos.y - oldPos.y) < _cellSize.y * 0.25f)
        return;
    oldPos = pos;
    IntVector2 first = FirstDataPos();
    for (int32_t x = first.x; x < first.x + cell_xcount; ++x) {
        for (int32_t y = first.y; y < first.y + cell_ycount; ++y) {
            int32_t cellIndex = CellIndex(x, y);
            // Past the data (fewer rows or columns than cells): the cell shows nothing.
            if (x >= data_xcount || y >= data_ycount) {
                // A forced pass also hides cells already recorded as -1, as they are right after
                // InitData.
                if (CheckChangeAndRecord(cellIndex, -1) || force) ShowCell(cellIndex, false);
                continue;
            }
            int32_t dataIndex = DataIndex(x, y);
            if (!CheckChangeAndRecord(cellIndex, dataIndex) && !force) continue;
            ShowCell(cellIndex, true);
            if (_onRender)
                _onRender(
                    cellIndex, dataIndex,
                    {_cellSize.x * static_cast<float>(x), -_cellSize.y * static_cast<float>(y), 0});
        }
    }
}

}  // namespace OrinBasic::UI
