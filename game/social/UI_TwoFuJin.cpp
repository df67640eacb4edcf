/*
 * Runs the screen of one place on the nearby map: it slides in, lists the characters who belong
 * there and answers taps on them. CanSeeMeDoWhere fills the screen through ListPeople, which binds
 * each matching slot either to GiveUpLoadImageToShow (a friend, opens or closes the album) or to
 * GiveUpLoadImageToShowNo (a stranger, opens a pop-up). Whether the album is open is kept in the
 * album's own `cANsHOW`, which this class sets and clears. Pop-ups and the screen itself are put
 * away in tween completions, after their animation has ended.
 */
#include "game/social/UI_TwoFuJin.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "game/conversation/ConversationWidgets.h"
#include "game/core/Define.h"
#include "game/core/FenAllData.h"
#include "game/core/GameMain.h"
#include "game/core/PlayImageConfig.h"
#include "game/core/SaveText.h"
#include "game/social/NearbyWidgets.h"
#include "game/social/UI_FuJinImageFather.h"
#include "game/social/UI_ImageShowDown.h"

namespace CW = ConversationWidgets;

namespace {
// The resting height of the album panel, used both at start and on closing, so a closed album
// returns to where it began.
constexpr float kLowered = -400;
// The raised album panel shows at most this many rows (more scroll inside it) and this much of
// it below the last row shown.
constexpr int kRowsInView = 2;
constexpr float kAlbumMargin = 24;

// Covers the same numbers that CanSeeMeDoWhere lets through; a new place has to be added in both.
const char* PlaceName(int number) {
    switch (number) {
        case 3:
            return "学校";
        case 4:
            return "家";
        case 6:
            return "兄弟家";
        default:
            return "";
    }
}

// The avatar and stranger lists run parallel to tmpAllShow by index but may be shorter, so an
// index past the end gives null.
template <class T>
T* At(const std::vector<Engine::Ref<T>>& list, size_t index) {
    return index < list.size() ? list[index].Get() : nullptr;
}
}  // namespace

void UI_TwoFuJin::Reflect(Engine::TypeBuilder<UI_TwoFuJin>& t) {
    t.Name("UI_TwoFuJin")
        .Base<UImain>()
        .Field("ImageToBeijing", &UI_TwoFuJin::ImageToBeijing)
        .Field("GoDownGetOut", &UI_TwoFuJin::GoDownGetOut)
        .Field("GoDownGetOutTwo", &UI_TwoFuJin::GoDownGetOutTwo)
        .Field("GoDownGetOutWen", &UI_TwoFuJin::GoDownGetOutWen)
        .Field("GoDownGetOutTwoWen", &UI_TwoFuJin::GoDownGetOutTwoWen)
        .Field("GoBick", &UI_TwoFuJin::GoBick)
        .Field("tmpShowNameToFuJin", &UI_TwoFuJin::tmpShowNameToFuJin)
        .Field("tmpoAllCanShowBEi", &UI_TwoFuJin::tmpoAllCanShowBEi)
        .Field("tmpAllShow", &UI_TwoFuJin::tmpAllShow)
        .Field("tmpAllHand", &UI_TwoFuJin::tmpAllHand)
        .Field("tmpAllShowWen", &UI_TwoFuJin::tmpAllShowWen)
        .Field("GoShowGuanGGo", &UI_TwoFuJin::GoShowGuanGGo)
        .Field("GoDownShow", &UI_TwoFuJin::GoDownShow)
        .Field("GoDownImage", &UI_TwoFuJin::GoDownImage)
        .Field("NoGetThisPeopleImage", &UI_TwoFuJin::NoGetThisPeopleImage)
        .Field("GoBickCloseNoPeople", &UI_TwoFuJin::GoBickCloseNoPeople)
        .Field("NoGetThisPeopleImage1", &UI_TwoFuJin::NoGetThisPeopleImage1)
        .Field("NoGetThisPeopleImage2", &UI_TwoFuJin::NoGetThisPeopleImage2);
}

// Null when GoDownImage is not set or carries no album component; each caller checks for that.
UI_ImageShowDown* UI_TwoFuJin::Album() const {
    return GoDownImage ? GoDownImage->gameObject()->GetComponent<UI_ImageShowDown>() : nullptr;
}

void UI_TwoFuJin::Awake() {
    UImain::Awake();
    // The album reaches its host through DownShow: its pop-ups and its photo unlock panel.
    if (UI_ImageShowDown* album = Album()) album->DownShow = Engine::Ref<UI_TwoFuJin>(this);
}

void UI_TwoFuJin::Start() {
    if (GoBick)
        GoBick->onClick().AddListener(
            Engine::Delegate<void()>::Bind(this, &UI_TwoFuJin::CanGoBick));
    if (GoBickCloseNoPeople)
        GoBickCloseNoPeople->onClick().AddListener(
            Engine::Delegate<void()>::Bind(this, &UI_TwoFuJin::CloseBickNoPeople));
    if (GoDownShow) GoDownShow->rectTransform()->SetAnchoredPosition({0, kLowered});
}

void UI_TwoFuJin::CanSeeMeDoWhere(int Number) {
    // Any other number returns before anything changes, so the screen neither moves nor loses its
    // current list.
    if (Number != 3 && Number != 4 && Number != 6) return;
    // Opening again makes the back button work again, since CanGoBick ignores taps while this flag
    // is set.
    closing_ = false;
    if (tmpoAllCanShowBEi) tmpoAllCanShowBEi->SetSprite(ImageToBeijing);
    if (tmpShowNameToFuJin) tmpShowNameToFuJin->SetText(PlaceName(Number));
    ListPeople(Number);
    Engine::Tweens::LocalMove(gameObject()->rectTransform(), {0, 0, 0}, 0.5f);
}

void UI_TwoFuJin::ListPeople(int n) {
    if (!gameMain) return;
    // The saved friends are one string of character numbers separated by '|', such as "3|7". With
    // nothing saved the string is empty.
    const std::vector<std::string> friends =
        SaveText::Split(FenAllData::CanShowAllAiNameToPPf().value_or(""), '|');
    for (const auto& [k, set] : gameMain->tmpAllAiImageNumber) {
        if (!set || set->PlayerAiMapID != n) continue;
        // Counts how often the character stands in the list. Only exactly one entry makes a friend
        // below: in "3|7|3" character 7 counts 1, while character 3 counts 2 and is treated like a
        // stranger.
        int count = 0;
        for (const std::string& element : friends)
            if (SaveText::ParseInt(element) == k) ++count;
        for (size_t i = 0; i < tmpAllShow.size(); ++i) {
            Engine::Image* slot = tmpAllShow[i].Get();
            // A slot belongs to a character by the number NearbyWidgets reads from it, not by its
            // place in the list. MarkSlots, however, goes by place, so the slot of character k has
            // to stand at index k - 1 for the highlight to fall on it.
            if (!slot || NearbyWidgets::NumberOf(slot) != k) continue;
            CW::SetShown(slot, true);
            Engine::Log::Info(std::to_string(k));
            Engine::Image* avatar = At(tmpAllHand, i);
            Engine::Image* stranger = At(tmpAllShowWen, i);
            auto* button = slot->gameObject()->GetComponent<Engine::Button>();
            if (!button)
                Engine::Log::Error("UI_TwoFuJin: the person slot '" + slot->gameObject()->Path() +
                                   "' has no Button; a tap on it does nothing");
            // A slot answers one way at a time: a second listing of the place (the map's button
            // tapped again while the screen slides in) must not bind it twice, or one tap would
            // open and close the album at once.
            if (button) button->onClick().RemoveAllListeners();
            if (count == 1) {
                CW::SetShown(avatar, true);
                if (avatar) avatar->SetSprite(set->ImageToGoss);
                CW::SetShown(stranger, false);
                // `k` is copied into the handler because the loop variable is gone by the time of
                // a tap. The handler also holds a plain `this`, so it must not be called once the
                // screen is destroyed.
                if (button)
                    button->onClick().AddListener([this, k = k] { GiveUpLoadImageToShow(k, k); });
            } else {
                CW::SetShown(avatar, false);
                CW::SetShown(stranger, true);
                if (button)
                    button->onClick().AddListener([this, k = k] { GiveUpLoadImageToShowNo(1, k); });
            }
        }
    }
}

// Highlights one slot and resets the rest. `selected` counts from 1, so 3 marks index 2, and 0
// marks none. The stranger pictures change only when strangerMarks is set, which the album's calls
// leave off.
void UI_TwoFuJin::MarkSlots(int selected, bool strangerMarks) {
    for (size_t i = 0; i < tmpAllShow.size(); ++i) {
        const bool on = selected > 0 && i == static_cast<size_t>(selected - 1);
        if (Engine::Image* slot = tmpAllShow[i].Get())
            slot->SetSprite(on ? GoDownGetOut : GoDownGetOutTwo);
        if (!strangerMarks) continue;
        if (Engine::Image* stranger = At(tmpAllShowWen, i))
            stranger->SetSprite(on ? GoDownGetOutWen : GoDownGetOutTwoWen);
    }
}

void UI_TwoFuJin::GiveUpLoadImageToShow(int CanGoShow, int id) {
    Engine::Log::Info(std::to_string(id));
    UI_ImageShowDown* album = Album();
    if (!album) {
        Engine::Log::Error(
            "UI_TwoFuJin: the place screen has no album (UI_ImageShowDown on "
            "`GoDownImage`); the pictures of character " +
            std::to_string(CanGoShow) + " cannot show");
        return;
    }
    // While the album is open, a tap on any friend's slot only closes it; showing another friend's
    // pictures takes a second tap.
    if (album->cANsHOW) {
        CloseAlbum();
        return;
    }
    MarkSlots(id, false);
    // Set before the pictures are checked, so a character without pictures also counts as open:
    // nothing rises, and the next tap goes to CloseAlbum, which resets the highlight.
    album->cANsHOW = true;
    auto set = gameMain ? gameMain->tmpAllAiImageNumber.find(CanGoShow)
                        : decltype(gameMain->tmpAllAiImageNumber.end()){};
    if (gameMain && set != gameMain->tmpAllAiImageNumber.end() && set->second &&
        !set->second->AllImage.empty()) {
        // The rows have to exist before RaisedY runs, because it measures them.
        album->LoadMySunes(CanGoShow);
        if (GoDownShow)
            Engine::Tweens::AnchorMove(GoDownShow->rectTransform(), {0, RaisedY(*album)}, 0.35f);
        CW::TracePanel("UI_ImageShowDown", "shown", CanGoShow);
    }
    Engine::Log::Info(std::to_string(CanGoShow));
}

bool UI_TwoFuJin::albumOpen() const {
    const UI_ImageShowDown* album = Album();
    return album && album->cANsHOW;
}

void UI_TwoFuJin::CloseAlbum() {
    UI_ImageShowDown* album = Album();
    // Makes the call harmless when there is no album or it is already closed.
    if (!album || !album->cANsHOW) return;
    MarkSlots(0, false);
    album->cANsHOW = false;
    if (GoDownShow) Engine::Tweens::AnchorMove(GoDownShow->rectTransform(), {0, kLowered}, 0.35f);
    // Read before ClearRows empties both containers. It is false when nothing was built, so no
    // "hidden" line is written for an album that stayed empty.
    const bool wasShown = !album->tmpMEAllChirendImage.empty() || album->RowCount() > 0;
    album->ClearRows();
    if (wasShown) CW::TracePanel("UI_ImageShowDown", "hidden", album->PlayAiId);
}

// GoDownShow is used without a check here, so the caller has to test it first.
float UI_TwoFuJin::RaisedY(const UI_ImageShowDown& album) const {
    // The panel rises until its top edge stands just above the album's rows: the panel's header
    // (from its top edge to the album's), the rows in view and a margin. It moves as a whole, so
    // the distances are the same wherever it stands now.
    Engine::RectTransform* panel = GoDownShow->rectTransform();
    const float header =
        panel->WorldRect().yMax() - album.gameObject()->rectTransform()->WorldRect().yMax();
    const float top = header + album.RowsHeight(kRowsInView) + kAlbumMargin;
    // Turns the wanted height of the top edge into a position of the pivot, which is what the
    // tween moves. With a header of 60 and two rows of 200, top is 60 + 400 + 24 = 484; a panel
    // 600 high with its pivot at 0.5 then goes to 484 - 300 = 184.
    return top - (1 - panel->pivot().y) * panel->rectSize().y;
}

void UI_TwoFuJin::GiveUpLoadImageToShowNo(int One, int ID) {
    if (One != 1 && One != 2) {
        Engine::Log::Error("UI_TwoFuJin: pop-up " + std::to_string(One) +
                           " does not exist (1: a stranger, 2: a picture not reached yet)");
        return;
    }
    MarkSlots(ID, true);
    // This object is common to both pop-ups and is shown before either; OnPopUpsShrunk hides it
    // again last.
    CW::SetShown(NoGetThisPeopleImage, true);
    if (One == 2) {
        if (!NoGetThisPeopleImage2) return;
        CW::SetShown(NoGetThisPeopleImage2, true);
        Engine::Tweens::Scale(NoGetThisPeopleImage2->rectTransform(), {1, 1, 1}, 0.35f);
        CW::TracePanel("NoGetThisPeopleImage2", "shown");
        return;
    }
    if (!NoGetThisPeopleImage1) return;
    CW::SetShown(NoGetThisPeopleImage1, true);
    // Only the stranger pop-up has a follow-up: when it has grown, the highlight set above is
    // taken off again.
    Engine::Tweens::Scale(NoGetThisPeopleImage1->rectTransform(), {1, 1, 1}, 0.35f)
        .OnComplete(Engine::Delegate<void()>::Bind(this, &UI_TwoFuJin::OnStrangerPopUpGrown));
    CW::TracePanel("NoGetThisPeopleImage1", "shown", ID);
}

// Resets the slots and the stranger pictures, so the tapped slot stays highlighted only for the
// 0.35 seconds of the growth.
void UI_TwoFuJin::OnStrangerPopUpGrown() {
    MarkSlots(0, true);
}

void UI_TwoFuJin::CloseBickNoPeople() {
    if (NoGetThisPeopleImage1)
        Engine::Tweens::Scale(NoGetThisPeopleImage1->rectTransform(), {0, 0, 0}, 0.35f);
    // Both pop-ups shrink whichever was open, over the same time, so the completion of this one
    // serves for both. If pop-up 2 is not set there is no such tween to wait for and the hiding is
    // done at once.
    if (NoGetThisPeopleImage2)
        Engine::Tweens::Scale(NoGetThisPeopleImage2->rectTransform(), {0, 0, 0}, 0.35f)
            .OnComplete(Engine::Delegate<void()>::Bind(this, &UI_TwoFuJin::OnPopUpsShrunk));
    else
        OnPopUpsShrunk();
}

void UI_TwoFuJin::OnPopUpsShrunk() {
    const std::pair<Engine::Image*, const char*> popUps[] = {
        {NoGetThisPeopleImage1.Get(), "NoGetThisPeopleImage1"},
        {NoGetThisPeopleImage2.Get(), "NoGetThisPeopleImage2"}};
    for (const auto& [popUp, name] : popUps) {
        // Skips the pop-up that was not open, so only the one that was showing writes a "hidden"
        // line.
        if (!popUp || !popUp->gameObject()->activeSelf()) continue;
        CW::SetShown(popUp, false);
        CW::TracePanel(name, "hidden");
    }
    CW::SetShown(NoGetThisPeopleImage, false);
}

void UI_TwoFuJin::CanGoBick() {
    // A second tap during the slide out is ignored; otherwise OnBackDone could run twice and close
    // the screen twice.
    if (closing_) return;
    closing_ = true;
    Engine::Tweens::LocalMove(gameObject()->rectTransform(), {900, 0, 0}, 0.5f)
        .OnComplete(Engine::Delegate<void()>::Bind(this, &UI_TwoFuJin::OnBackDone));
}

void UI_TwoFuJin::OnBackDone() {
    // The map is fetched before Close, and nothing after Close reads a member, so the last steps
    // do not depend on this screen still being there.
    UI_FuJinImageFather* map = tmpQFujIN.Get();
    Close();
    if (map) map->gObICKdIS();
    CW::TracePanel(Define::UIShowTwoFuJin, "hidden");
}
