// The photo album of the place screen: rows, picture states by story progress, the full-size
// view, the pop-up of pictures not reached and the photo unlock panel with its video.
#include <gtest/gtest.h>

#include <algorithm>

#include "OrinBasic/UI/UIMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ads/OutWaiManager.h"
#include "game/core/FenAllData.h"
#include "game/core/GameMain.h"
#include "game/social/UIImageSueen.h"
#include "game/social/UI_CanShowFujinGuangGao.h"
#include "game/social/UI_ImageShowDowSune.h"
#include "game/social/UI_ImageShowDown.h"
#include "game/social/UI_TwoFuJin.h"
#include "tests/game/social/NearbyFixture.h"

namespace NearbyTest {
namespace {

// What a player would see of a picture, as StateOf reads it from the cell's widgets.
enum class State { Hidden, Blurred, Clear };

// Gives failure messages a word instead of a number. Comparisons wrap one side in std::string so
// that the text is compared, not the pointers.
const char* Name(State s) {
    return s == State::Hidden ? "hidden" : s == State::Blurred ? "blurred" : "clear";
}

// A missing or inactive picture counts as Hidden before its material is looked at; for an active
// one, a positive _BlurSize alone separates Blurred from Clear.
State StateOf(const UI_ImageShowDowSune* cell) {
    const Engine::Image* picture = cell->CanSeeImage.Get();
    if (!Shown(picture)) return State::Hidden;
    return picture->material().GetFloat("_BlurSize") > 0 ? State::Blurred : State::Clear;
}

class NearbyAlbum : public Fixture {
protected:
    // Character 1 at place 3 with `pictures`, a friend, saved at `position`; the place screen
    // open with its album built.
    UI_ImageShowDown* OpenAlbum(const std::vector<Picture>& pictures,
                                const std::string& position = "1|0_0_1") {
        // The order matters: the image set must exist before StartGame reads the content,
        // SetFriends needs the running map, and the position must be saved before the tap builds
        // the album.
        WriteImageSet(1, 3, pictures);
        StartGame();
        SetFriends("1");
        store_.SetString("PlayerInNowLeves_1", position);
        screen_ = OpenPlace(3);
        if (!screen_) return nullptr;
        // Character 1 is the only friend and its image set names place 3, so it is found in the
        // first slot.
        TapSlot(screen_, 1);
        Advance(0.4);
        return screen_->Album();
    }
    // Needs screen_ to be set. The result is null if the object lacks the panel component.
    UI_CanShowFujinGuangGao* UnlockPanel() const {
        return screen_->GoShowGuanGGo->gameObject()->GetComponent<UI_CanShowFujinGuangGao>();
    }
    // The picture has a button separate from the cell's own; the cell's button is the one to press
    // while the picture is hidden.
    static Engine::Button* PictureButton(UI_ImageShowDowSune* cell) {
        return cell->CanSeeImage->gameObject()->GetComponent<Engine::Button>();
    }
    // Counts since the last lines_.clear(), or since SetUp if there was none.
    int Analytics(const std::string& name) const {
        int n = 0;
        for (const auto& l : Lines("analytics"))
            if (l["name"] == name) ++n;
        return n;
    }
    // One second outlasts the load delay of 0.5 seconds set in StartGame. A failed check here ends
    // only this helper, not the calling test.
    void LoadVideo() {
        OutWaiManager::ins->CanAddLoadAD();
        Advance(1);
        ASSERT_TRUE(OutWaiManager::ins->tmpbool);
    }

    // Points into the current world, so it must not be used after world_.reset().
    UI_TwoFuJin* screen_ = nullptr;
};

// Cells come in whole rows of four: five pictures need two rows with eight cells, of which three
// stay hidden.
TEST_F(NearbyAlbum, RowsHoldFourCellsAndHideTheRest) {
    const struct {
        int pictures;
        int rows;
        int hiddenCells;
    } cases[] = {{0, 0, 0}, {4, 1, 0}, {5, 2, 3}, {8, 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pictures);
        WriteImageSet(1, 3, std::vector<Picture>(c.pictures));
        StartGame();
        SetFriends("1");
        UI_TwoFuJin* screen = OpenPlace(3);
        ASSERT_NE(screen, nullptr);
        UI_ImageShowDown* album = screen->Album();
        // Builds the album by a direct call for character 1, without tapping a slot.
        album->LoadMySunes(1);
        EXPECT_EQ(album->RowCount(), c.rows);
        EXPECT_EQ(album->tmpMEAllChirendImage.size(), static_cast<size_t>(c.pictures));
        int hidden = 0;
        float lowest = 0;
        for (const auto& child : album->gameObject()->children()) {
            auto* row = child->GetComponent<UIImageSueen>();
            // The album object may have children that are not rows; they are skipped.
            if (!row) continue;
            ASSERT_EQ(row->allMySueen.size(), 4u);
            for (const auto& cell : row->allMySueen)
                if (!Shown(cell.Get())) ++hidden;
            // Positions below the top are negative, so the minimum belongs to the last row.
            lowest = std::min(lowest, child->rectTransform()->anchoredPosition().y);
        }
        EXPECT_EQ(hidden, c.hiddenCells);
        // The album grows by one row height for every row past the first, and the rows hang
        // one under the other.
        const float rowHeight = 170;
        // Growth moves the lower edge down, which makes offsetMin.y negative: two rows give -170,
        // negated to 170.
        const float grown = -album->gameObject()->rectTransform()->offsetMin().y;
        EXPECT_FLOAT_EQ(grown, c.rows > 1 ? (c.rows - 1) * rowHeight : 0);
        EXPECT_FLOAT_EQ(lowest, c.rows > 1 ? -(c.rows - 1) * rowHeight : 0);
        // Each case starts its own game, so both the world and the save are cleared to keep
        // friends and progress from leaking into the next.
        world_.reset();
        store_.DeleteAll();
    }
}

// A position is the chapter, then entries of three numbers, each set off by a bar. The middle
// number of the last entry is its section, so "0|0_0_1|1_2_0" has section 2, past 1, and blurs.
// "0|1_3_0|0_1_2" stays hidden, since its last entry has section 1 and the earlier 3 does not
// count.
TEST_F(NearbyAlbum, LockedPicturesFollowTheStory) {
    const struct {
        const char* position;
        Picture picture;
        // The braces hold LevelKey, then LevelKeyToSpeakKey. Both comparisons are strict: chapter
        // 2 does not reveal LevelKey 2, and section 1 does not reveal 1. A first entry number of
        // -2 makes no difference.
        State expected;
    } cases[] = {
        // Chapter pictures show blurred once the saved chapter is past their LevelKey.
        {"2|0_0_1", {2, 0}, State::Hidden},
        {"3|0_0_1", {2, 0}, State::Blurred},
        {"1|", {0, 0}, State::Blurred},
        // Chapter 0 not started.
        {"0|0", {0, 0}, State::Hidden},
        // Chapter 0 started: only LevelKey 0 pictures, once the latest entry's section is past
        // LevelKeyToSpeakKey.
        {"0|0_2_0", {1, 0}, State::Hidden},
        {"0|0_1_0", {0, 1}, State::Hidden},
        {"0|0_0_1|1_2_0", {0, 1}, State::Blurred},
        {"0|1_3_0|0_1_2", {0, 1}, State::Hidden},
        {"0|-2_3_0", {0, 1}, State::Blurred},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.position) + " LevelKey " + std::to_string(c.picture.levelKey) +
                     " LevelKeyToSpeakKey " + std::to_string(c.picture.levelKeyToSpeakKey));
        UI_ImageShowDown* album = OpenAlbum({c.picture}, c.position);
        ASSERT_NE(album, nullptr);
        UI_ImageShowDowSune* cell = Cell(album, 0);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(Name(StateOf(cell)), std::string(Name(c.expected)));
        if (c.expected == State::Blurred) {
            EXPECT_FLOAT_EQ(cell->CanSeeImage->material().GetFloat("_BlurSize"), 3.5f);
        }
        world_.reset();
        store_.DeleteAll();
    }
}

TEST_F(NearbyAlbum, UnlockedPicturesAreClearAndOpenTheFullSizeView) {
    UI_ImageShowDown* album = nullptr;
    WriteImageSet(1, 3, {{5, 0}, {0, 0}});
    StartGame();
    // Records picture 0 of character 1 as unlocked. Its LevelKey is 5 and the story has not
    // started, so progress alone would hide it; only this record can make it clear.
    FenAllData::ChangeAgainImageToAI(1, 0, 1);
    SetFriends("1");
    store_.SetString("PlayerInNowLeves_1", "0|0");
    screen_ = OpenPlace(3);
    TapSlot(screen_, 1);
    Advance(0.4);
    album = screen_->Album();
    UI_ImageShowDowSune* cell = Cell(album, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(StateOf(cell), State::Clear);
    // The cell shows the small picture from ImageToShowOne, while the full-size view takes
    // ImageToShowTwo.
    EXPECT_EQ(cell->CanSeeImage->sprite(), "Art/Album/1_small");
    // Cleared here so that the panel list compared at the end holds only the opening and closing
    // of the big view.
    lines_.clear();
    Press(PictureButton(cell));
    Engine::Image* big = album->toShowBig.Get();
    EXPECT_TRUE(Shown(big));
    EXPECT_EQ(big->sprite(), "Art/Album/1");
    // The view is active at once but grows to full scale over time, so the scale is read after a
    // wait.
    Advance(0.4);
    EXPECT_FLOAT_EQ(big->rectTransform()->localScale().x, 1);
    // The log list is not cleared above, so a count of one covers the whole test.
    EXPECT_EQ(Logs("zhanshi"), 1);
    Press(album->CloseBig.Get());
    Advance(0.4);
    EXPECT_FALSE(Shown(big));
    EXPECT_FALSE(Shown(album->CloseBig.Get()));
    EXPECT_EQ(Panels(), (std::vector<std::string>{"toShowBig shown 1", "toShowBig hidden 1"}));
}

TEST_F(NearbyAlbum, PicturesNotReachedShowTheSecondPopUpWithNoSlotMarked) {
    // The default position is in chapter 1, which is not past LevelKey 3, so the picture is hidden
    // and the tap has to go to the cell's own button.
    UI_ImageShowDown* album = OpenAlbum({{3, 0}});
    ASSERT_NE(album, nullptr);
    UI_ImageShowDowSune* cell = Cell(album, 0);
    ASSERT_EQ(StateOf(cell), State::Hidden);
    lines_.clear();
    Press(cell->gameObject()->GetComponent<Engine::Button>());
    EXPECT_TRUE(Shown(screen_->NoGetThisPeopleImage2.Get()));
    EXPECT_FALSE(Shown(screen_->NoGetThisPeopleImage1.Get()));
    for (const auto& slot : screen_->tmpAllShow)
        EXPECT_EQ(slot->sprite(), screen_->GoDownGetOutTwo);
    EXPECT_EQ(Panels(), std::vector<std::string>{"NoGetThisPeopleImage2 shown"});
}

TEST_F(NearbyAlbum, VideoButtonTracksEveryTapAndUnlocksThePictureAfterTheVideo) {
    // Two pictures, so that unlocking the second can be shown to leave the first blurred.
    UI_ImageShowDown* album = OpenAlbum({{0, 0}, {0, 0}});
    ASSERT_NE(album, nullptr);
    UI_ImageShowDowSune* cell = Cell(album, 1);
    ASSERT_EQ(StateOf(cell), State::Blurred);
    lines_.clear();
    Press(PictureButton(cell));
    UI_CanShowFujinGuangGao* panel = UnlockPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Shown(panel));
    EXPECT_EQ(panel->IDTiAi, 1);
    EXPECT_EQ(panel->ImageID, 1);
    Advance(0.6);
    EXPECT_FLOAT_EQ(panel->TmpToShwo->rectTransform()->localScale().x, 1);

    // No video ready: the event still goes out, the toast plays, a load starts, nothing unlocks.
    OutWaiManager::ins->tmpbool = false;
    // Two taps in a row show that tracking and the load request happen per tap, not once per
    // panel.
    Press(panel->OneToGuangGao.Get());
    Press(panel->OneToGuangGao.Get());
    EXPECT_EQ(Analytics("RewardVideo_Photo_success"), 2);
    int loads = 0;
    for (const auto& l : Lines("ad_request"))
        loads += l["op"] == "CanAddLoadAD";
    EXPECT_EQ(loads, 2);
    // This wait outlasts the 0.5 second load delay, so a video that finishes loading must not
    // unlock anything by itself.
    Advance(1);
    EXPECT_EQ(StateOf(cell), State::Blurred);
    EXPECT_TRUE(Shown(panel));
    EXPECT_NE(FenAllData::ShowAgainImageToAI(1, 1), 1);

    // With a video: the event again, then the unlock once the video reports its result.
    LoadVideo();
    Press(panel->OneToGuangGao.Get());
    EXPECT_EQ(Analytics("RewardVideo_Photo_success"), 3);
    // Eight seconds outlast the simulated video of five, so its result has arrived.
    Advance(8);
    EXPECT_EQ(FenAllData::ShowAgainImageToAI(1, 1), 1);
    EXPECT_EQ(StateOf(cell), State::Clear);
    EXPECT_EQ(StateOf(Cell(album, 0)), State::Blurred);
    EXPECT_TRUE(OutWaiManager::ins->tmpGoPlaye.Empty());
    // The panel needs time to close after the unlock.
    Advance(0.6);
    EXPECT_FALSE(Shown(panel));
    // A tap on the clear picture now opens the full-size view, not the panel again.
    Press(PictureButton(cell));
    EXPECT_FALSE(Shown(panel));
    EXPECT_TRUE(Shown(album->toShowBig.Get()));
    const auto panels = Panels();
    // Counted since the tap that opened the panel, so the two taps without a video must neither
    // have closed nor reopened it.
    EXPECT_EQ(std::count(panels.begin(), panels.end(), "UI_CanShowFujinGuangGao shown 1"), 1);
    EXPECT_EQ(std::count(panels.begin(), panels.end(), "UI_CanShowFujinGuangGao hidden 1"), 1);
}

TEST_F(NearbyAlbum, DismissShrinksThePanelAndKeepsThePictureLocked) {
    UI_ImageShowDown* album = OpenAlbum({{0, 0}});
    ASSERT_NE(album, nullptr);
    UI_ImageShowDowSune* cell = Cell(album, 0);
    Press(PictureButton(cell));
    Advance(0.6);
    UI_CanShowFujinGuangGao* panel = UnlockPanel();
    Press(panel->TwoToDis.Get());
    // The panel must still be visible halfway through and gone after 0.6 seconds, which proves
    // that it shrinks instead of vanishing at once.
    Advance(0.3);
    EXPECT_TRUE(Shown(panel));
    Advance(0.3);
    EXPECT_FALSE(Shown(panel));
    EXPECT_EQ(StateOf(cell), State::Blurred);
    EXPECT_NE(FenAllData::ShowAgainImageToAI(1, 0), 1);
}

TEST_F(NearbyAlbum, PictureIdsOutsideTheSetAreLoggedAndDropped) {
    WriteImageSet(1, 3, {{0, 0}, {0, 0}});
    // The second picture claims id 7 of a set of two.
    content_.Write("Config/ImageConfig/ConfigToImage_1.json", R"({"PlayerID": 1,
        "PlayerAiMapID": 3, "AllImage": [{"ImageID": 0}, {"ImageID": 7}]})");
    StartGame();
    SetFriends("1");
    store_.SetString("PlayerInNowLeves_1", "1|0_0_1");
    screen_ = OpenPlace(3);
    // Drops errors from starting the game and opening the place, leaving only those of the album
    // built by the tap.
    errors_.clear();
    TapSlot(screen_, 1);
    UI_ImageShowDown* album = screen_->Album();
    EXPECT_EQ(Errors("ImageID 7 outside its 2 pictures"), 1);
    // The valid picture 0 survives its bad neighbour: one wrong id drops that picture, not the
    // set.
    EXPECT_EQ(album->tmpMEAllChirendImage.size(), 1u);
    EXPECT_EQ(StateOf(Cell(album, 0)), State::Blurred);
}

// In chapter 1 this picture would be blurred. With x in place of the chapter number the progress
// is unreadable, which must count as not reached.
TEST_F(NearbyAlbum, BadPositionStringIsLoggedAndThePictureStaysHidden) {
    UI_ImageShowDown* album = OpenAlbum({{0, 0}}, "x|0_0_1");
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(StateOf(Cell(album, 0)), State::Hidden);
    EXPECT_EQ(Errors("does not start with a chapter index"), 1);
}

}  // namespace
}  // namespace NearbyTest
