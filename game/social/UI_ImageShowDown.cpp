/*
 * Builds a character's grid of picture cells, tears it down again and runs the full-size view of
 * one picture. LoadMySunes copies the image set into `Me`, instantiates the rows, enters each
 * usable cell in tmpMEAllChirendImage and only then gives the entered cells their states from the
 * save store. It adds to `rows_` and the table without emptying them, so ClearRows has to run
 * between two loads. The full-size view is independent of the rows: ShowBig grows it,
 * CloseBigImage shrinks it, and OnBigClosed hides it when the shrink is done.
 */
#include "game/social/UI_ImageShowDown.h"

#include "engine/anim/Tweens.h"
#include "engine/assets/Templates.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "game/conversation/ConversationWidgets.h"
#include "game/core/Define.h"
#include "game/core/FenAllData.h"
#include "game/core/GameMain.h"
#include "game/core/PlayImageConfig.h"
#include "game/social/UIImageSueen.h"
#include "game/social/UI_ImageShowDowSune.h"

namespace CW = ConversationWidgets;

namespace {
constexpr size_t kCellsPerRow = 4;
}

void UI_ImageShowDown::Reflect(Engine::TypeBuilder<UI_ImageShowDown>& t) {
    t.Name("UI_ImageShowDown")
        .Base<UImain>()
        .Field("cANsHOW", &UI_ImageShowDown::cANsHOW)
        .Field("PlayAiId", &UI_ImageShowDown::PlayAiId)
        .Field("toShowBig", &UI_ImageShowDown::toShowBig)
        .Field("CloseBig", &UI_ImageShowDown::CloseBig);
}

void UI_ImageShowDown::Start() {
    if (CloseBig)
        CloseBig->onClick().AddListener(
            Engine::Delegate<void()>::Bind(this, &UI_ImageShowDown::CloseBigImage));
}

// Adds up the real heights of the rows instead of multiplying one height; a row whose object is
// gone adds nothing.
float UI_ImageShowDown::RowsHeight(int rows) const {
    float height = 0;
    for (size_t r = 0; r < rows_.size() && static_cast<int>(r) < rows; ++r)
        if (Engine::GameObject* row = rows_[r].Get()) height += row->rectTransform()->sizeDelta().y;
    return height;
}

void UI_ImageShowDown::LoadMySunes(int KanShow) {
    Engine::RectTransform* rect = gameObject()->rectTransform();
    // Both offsets go back to zero because an earlier load lowered the bottom edge; without this
    // the growth at the end would add up from one album to the next.
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    const auto* sets = gameMain ? &gameMain->tmpAllAiImageNumber : nullptr;
    // Without a game main the iterator is only a placeholder; the test below checks `sets` first,
    // so it is never compared.
    auto set = sets ? sets->find(KanShow) : decltype(sets->end()){};
    if (!sets || set == sets->end() || !set->second) {
        Engine::Log::Error("UI_ImageShowDown: character " + std::to_string(KanShow) +
                           " has no image set (Config/ImageConfig); its album stays empty");
        return;
    }
    Me = set->second->AllImage;
    PlayAiId = set->second->PlayerID;
    const size_t count = Me.size();
    // Rounds up to whole rows: 9 pictures give (9 + 3) / 4 = 3 rows, 8 give 2 and an empty set
    // gives 0.
    const size_t rows = (count + kCellsPerRow - 1) / kCellsPerRow;
    float rowHeight = 0;
    size_t built = 0;
    for (size_t r = 0; r < rows; ++r) {
        Engine::GameObject* row =
            Engine::Templates::Instantiate(Define::UIImageSueen, gameObject());
        if (!row) {
            Engine::Log::Error(std::string("UI_ImageShowDown: the album row '") +
                               Define::UIImageSueen + "' did not load; the album stays empty");
            break;
        }
        rows_.emplace_back(row);
        ++built;
        Engine::RectTransform* rowRect = row->rectTransform();
        rowRect->SetLocalScale({1, 1, 1});
        // Rows hang from the album's top edge, one under the other.
        rowRect->SetAnchoredPosition3D({0, -static_cast<float>(r) * rowRect->sizeDelta().y, 0});
        rowHeight = rowRect->sizeDelta().y;
        auto* cells = row->GetComponent<UIImageSueen>();
        if (!cells || cells->allMySueen.size() != kCellsPerRow) {
            Engine::Log::Error(std::string("UI_ImageShowDown: the album row '") +
                               Define::UIImageSueen + "' needs a UIImageSueen with " +
                               std::to_string(kCellsPerRow) + " cells in `allMySueen`");
            if (!cells) continue;
        }
        for (size_t i = 0; i < cells->allMySueen.size(); ++i) {
            UI_ImageShowDowSune* cell = cells->allMySueen[i].Get();
            if (!cell) continue;
            // Pictures fill the grid left to right, then down: row 2, cell 1 shows picture 2 * 4 +
            // 1 = 9. With 9 pictures that index is already past the end, so this cell and the rest
            // of the row are switched off.
            const size_t k = r * kCellsPerRow + i;
            if (k >= count) {
                cell->gameObject()->SetActive(false);
                continue;
            }
            cell->PlayAiID = PlayAiId;
            cell->ToMeImageID = Me[k].ImageID;
            cell->ME = Me[k];
            cell->tmpMyParent = Engine::Ref<UI_ImageShowDown>(this);
            // The table holds one cell per ImageID, and the first picture with an id keeps it. A
            // later cell with the same id is hidden and never gets a state.
            if (tmpMEAllChirendImage.count(Me[k].ImageID)) {
                Engine::Log::Error("UI_ImageShowDown: character " + std::to_string(KanShow) +
                                   " has two pictures with ImageID " +
                                   std::to_string(Me[k].ImageID) + "; the later one is skipped");
                cell->gameObject()->SetActive(false);
                continue;
            }
            tmpMEAllChirendImage[Me[k].ImageID] = Engine::Ref<UI_ImageShowDowSune>(cell);
        }
    }
    // The album grows downward by every row past the first, so the scroll view reaches them all.
    if (built > 0) {
        // Three rows of height 200 move the lower edge from 0 to -400. The height is that of the
        // last row built.
        Engine::Vector2 lower = rect->offsetMin();
        lower.y -= static_cast<float>(built - 1) * rowHeight;
        rect->SetOffsetMin(lower);
    }
    // The states are set from a copy of the table, because state 3 takes the cell out of
    // tmpMEAllChirendImage, which would break a loop running over the map itself.
    std::vector<std::pair<int, UI_ImageShowDowSune*>> entries;
    for (const auto& [id, cell] : tmpMEAllChirendImage)
        if (cell) entries.emplace_back(id, cell.Get());
    for (const auto& [id, cell] : entries) {
        // An id has to lie in 0 to count - 1, so 0 to 8 for nine pictures. The sign is tested
        // first because a negative id would turn into a huge number in the cast.
        if (id < 0 || static_cast<size_t>(id) >= count) {
            Engine::Log::Error("UI_ImageShowDown: character " + std::to_string(KanShow) +
                               " has a picture with ImageID " + std::to_string(id) +
                               " outside its " + std::to_string(count) +
                               " pictures; it is left out of the album");
            cell->CanShowME(3);
        } else if (FenAllData::ShowAgainImageToAI(PlayAiId, id) == 1) {
            cell->CanShowME(1);
        } else {
            cell->CanShowME(2);
        }
    }
}

// The table refers to cells inside the rows, so both are emptied together. `Me` and PlayAiId stay,
// and the place screen still reads PlayAiId for its trace afterwards.
void UI_ImageShowDown::ClearRows() {
    Engine::World* world = gameObject()->world();
    for (const auto& row : rows_)
        if (row && world) world->Destroy(row.Get());
    rows_.clear();
    tmpMEAllChirendImage.clear();
}

void UI_ImageShowDown::ShowBig(const CanShowImage& picture) {
    Engine::Log::Info("zhanshi");
    if (!toShowBig) return;
    toShowBig->SetSprite(picture.ImageToShowTwo);
    CW::SetShown(CloseBig, true);
    CW::SetShown(toShowBig, true);
    // The growth starts from the scale the view has at that moment, which is zero after a
    // completed close.
    Engine::Tweens::Scale(toShowBig->rectTransform(), {1, 1, 1}, 0.35f);
    CW::TracePanel("toShowBig", "shown", PlayAiId);
}

void UI_ImageShowDown::CloseBigImage() {
    // A view that is not showing is left alone, so no shrink starts and no "hidden" line is
    // written for it.
    if (!toShowBig || !toShowBig->gameObject()->activeSelf()) return;
    Engine::Tweens::Scale(toShowBig->rectTransform(), {0, 0, 0}, 0.35f)
        .OnComplete(Engine::Delegate<void()>::Bind(this, &UI_ImageShowDown::OnBigClosed));
}

// Hiding waits for the end of the shrink; done in CloseBigImage, it would cut the animation off.
void UI_ImageShowDown::OnBigClosed() {
    CW::SetShown(toShowBig, false);
    CW::SetShown(CloseBig, false);
    CW::TracePanel("toShowBig", "hidden", PlayAiId);
}
