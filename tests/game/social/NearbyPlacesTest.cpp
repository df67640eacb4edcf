// The nearby map and the place screen: which buttons open what, the slots of friends and
// strangers, the pop-ups, the album toggle and the way back.
#include <gtest/gtest.h>

#include "OrinBasic/UI/UIMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Define.h"
#include "game/core/FenAllData.h"
#include "game/core/GameMain.h"
#include "game/social/UI_FuJinImageFather.h"
#include "game/social/UI_ImageShowDowSune.h"
#include "game/social/UI_ImageShowDown.h"
#include "game/social/UI_TwoFuJin.h"
#include "tests/game/social/NearbyFixture.h"

namespace NearbyTest {
namespace {

// Each helper reads the live widgets when called and caches nothing, so a test can call it before
// and after an action and compare the results.
class NearbyPlaces : public Fixture {
protected:
    UI_TwoFuJin* Screen() const {
        // Null means no place screen is registered under that path, which is how the tests tell
        // closed from open. Fetch the pointer again after each opening instead of keeping one
        // across a close.
        return dynamic_cast<UI_TwoFuJin*>(
            GameMain::Ins->UIMgr->GetUIByPath(Define::UIShowTwoFuJin));
    }
    // Indexes of the visible selection marks.
    std::vector<size_t> Marks() const {
        // Indexes are zero-based while places count from one, so the mark of place 3 is reported
        // as 2.
        std::vector<size_t> out;
        const auto& marks = Map()->aLLiMAGETOShwo;
        for (size_t i = 0; i < marks.size(); ++i)
            if (Shown(marks[i].Get())) out.push_back(i);
        return out;
    }
    // Place numbers whose picture / label / hand mark is shown.
    static std::vector<int> Places(const auto& widgets) {
        std::vector<int> out;
        // The place number is the last character of the object's name, so a name ending in '4'
        // gives '4' - '0' = 4. This holds only for single-digit places and depends on the names in
        // the map template.
        for (const auto& w : widgets)
            if (Shown(w.Get())) out.push_back(w->gameObject()->name().back() - '0');
        return out;
    }
};

TEST_F(NearbyPlaces, ButtonsOneTwoAndFiveOnlyLog) {
    WriteDefaultCast();
    StartGame();
    const struct {
        Engine::Button* button;
        const char* log;
    } cases[] = {{Map()->BttonOne.Get(), "CanGoSeeOne"},
                 {Map()->BttonTwo.Get(), "CanGoSeeTwo"},
                 {Map()->BttonFive.Get(), "CanGoSeeFive"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        Press(c.button);
        // Longer than the 0.5 s slide, so a screen that opened late would still be caught by the
        // checks below.
        Advance(0.6);
        EXPECT_EQ(Logs(c.log), 1);
        EXPECT_EQ(Screen(), nullptr);
        EXPECT_TRUE(Marks().empty());
    }
    // Nothing clears the trace in this test, so one check after the loop covers all three presses.
    EXPECT_TRUE(Panels().empty());
}

TEST_F(NearbyPlaces, OpenPlacesShowTheirNameBackgroundAndOnlyTheirMark) {
    WriteDefaultCast();
    StartGame();
    // The mark index is the place number minus one: 3 gives 2, 4 gives 3 and 6 gives 5.
    const struct {
        int place;
        const char* name;
        const char* background;
        size_t mark;
    } cases[] = {{3, "学校", "Art/Place/School", 2},
                 {4, "家", "Art/Place/Home", 3},
                 {6, "兄弟家", "Art/Place/Brother", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the lines of the previous place; otherwise its "shown" and "hidden" entries would
        // precede this one and break the exact comparison of Panels() below.
        lines_.clear();
        Press(c.place == 3   ? Map()->BttonThree.Get()
              : c.place == 4 ? Map()->BttonFour.Get()
                             : Map()->BttonSix.Get());
        UI_TwoFuJin* screen = Screen();
        ASSERT_NE(screen, nullptr);
        // Opened parked at x 900, then slid in over 0.5 s.
        EXPECT_FLOAT_EQ(screen->gameObject()->rectTransform()->anchoredPosition().x, 900);
        // Half of the slide time. Only the open range 0 to 900 is checked, so the easing curve can
        // change without breaking the test.
        Advance(0.25);
        const float halfway = screen->gameObject()->rectTransform()->anchoredPosition().x;
        EXPECT_GT(halfway, 0);
        EXPECT_LT(halfway, 900);
        // Brings the total to 0.55 s, just past the end of the slide, so x can be compared with
        // its exact final value.
        Advance(0.3);
        EXPECT_FLOAT_EQ(screen->gameObject()->rectTransform()->anchoredPosition().x, 0);
        EXPECT_EQ(screen->tmpShowNameToFuJin->text(), c.name);
        EXPECT_EQ(screen->tmpoAllCanShowBEi->sprite(), c.background);
        EXPECT_EQ(Marks(), std::vector<size_t>{c.mark});
        EXPECT_EQ(Panels(),
                  std::vector<std::string>{std::string(Define::UIShowTwoFuJin) + " shown"});
        // Back slides it out, closes it and clears the map's marks.
        Press(screen->GoBick.Get());
        // The screen must still exist at 0.3 s and be gone at 0.6 s, which shows that it closes
        // after sliding out and not at the press.
        Advance(0.3);
        EXPECT_NE(Screen(), nullptr);
        Advance(0.3);
        EXPECT_EQ(Screen(), nullptr);
        EXPECT_TRUE(Marks().empty());
        EXPECT_EQ(Panels().back(), std::string(Define::UIShowTwoFuJin) + " hidden");
    }
}

TEST_F(NearbyPlaces, PlaceWithoutFriendsShowsStrangersWhosePopUpClearsTheHighlight) {
    WriteDefaultCast();
    StartGame();
    SetFriends("2|7");  // nobody of place 3
    UI_TwoFuJin* screen = OpenPlace(3);
    ASSERT_NE(screen, nullptr);
    // k is a character id, and the slot widgets of character k sit at index k - 1.
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        // Characters 1 and 3 are the residents of place 3 in the default cast. Neither is in the
        // list "2|7", so their slots appear with tmpAllShowWen in place of the avatar.
        const bool lives = k == 1 || k == 3;
        EXPECT_EQ(Shown(screen->tmpAllShow[k - 1].Get()), lives);
        EXPECT_FALSE(Shown(screen->tmpAllHand[k - 1].Get()));
        EXPECT_EQ(Shown(screen->tmpAllShowWen[k - 1].Get()), lives);
    }
    // Removes the line written by opening the place, leaving only the pop-up's own lines for the
    // comparison at the end.
    lines_.clear();
    TapSlot(screen, 3);
    Engine::Image* popUp = screen->NoGetThisPeopleImage1.Get();
    EXPECT_TRUE(Shown(screen->NoGetThisPeopleImage.Get()));
    EXPECT_TRUE(Shown(popUp));
    EXPECT_FALSE(Shown(screen->NoGetThisPeopleImage2.Get()));
    EXPECT_EQ(screen->tmpAllShow[2]->sprite(), screen->GoDownGetOut);
    EXPECT_EQ(screen->tmpAllShowWen[2]->sprite(), screen->GoDownGetOutWen);
    // Slot 1 is visible too, so this proves that the tap highlights just the tapped slot.
    EXPECT_EQ(screen->tmpAllShow[0]->sprite(), screen->GoDownGetOutTwo);
    // The pop-up is still growing here and the highlight stays. By 0.4 s it has reached full scale
    // and both frames of slot 3 are back to normal.
    Advance(0.2);
    EXPECT_GT(popUp->rectTransform()->localScale().x, 0);
    EXPECT_LT(popUp->rectTransform()->localScale().x, 1);
    EXPECT_EQ(screen->tmpAllShow[2]->sprite(), screen->GoDownGetOut);
    Advance(0.2);
    EXPECT_FLOAT_EQ(popUp->rectTransform()->localScale().x, 1);
    EXPECT_EQ(screen->tmpAllShow[2]->sprite(), screen->GoDownGetOutTwo);
    EXPECT_EQ(screen->tmpAllShowWen[2]->sprite(), screen->GoDownGetOutTwoWen);
    // The backdrop closes the pop-up: it shrinks, then it and the backdrop hide.
    Press(screen->GoBickCloseNoPeople.Get());
    Advance(0.2);
    EXPECT_TRUE(Shown(popUp));
    Advance(0.2);
    EXPECT_FALSE(Shown(popUp));
    EXPECT_FALSE(Shown(screen->NoGetThisPeopleImage.Get()));
    // The "shown" line carries character 3, while the "hidden" line has no ai, so its entry ends
    // at the state.
    EXPECT_EQ(Panels(), (std::vector<std::string>{"NoGetThisPeopleImage1 shown 3",
                                                  "NoGetThisPeopleImage1 hidden"}));
    // A stranger's tap must leave the album flag alone, since that flag decides whether a friend's
    // next tap opens or closes.
    EXPECT_FALSE(screen->Album()->cANsHOW);
}

TEST_F(NearbyPlaces, FriendSlotsShowTheirAvatarAndToggleTheAlbum) {
    WriteDefaultCast();
    StartGame();
    SetFriends("2|1|7");
    UI_TwoFuJin* screen = OpenPlace(3);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Shown(screen->tmpAllHand[0].Get()));
    EXPECT_EQ(screen->tmpAllHand[0]->sprite(), "Art/Head/1");
    EXPECT_FALSE(Shown(screen->tmpAllShowWen[0].Get()));
    UI_ImageShowDown* album = screen->Album();
    Engine::RectTransform* panel = screen->GoDownShow->rectTransform();
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, -400);
    lines_.clear();

    TapSlot(screen, 1);
    EXPECT_TRUE(album->cANsHOW);
    EXPECT_EQ(album->RowCount(), 1);
    EXPECT_EQ(screen->tmpAllShow[0]->sprite(), screen->GoDownGetOut);
    Advance(0.4);
    EXPECT_GT(panel->anchoredPosition().y, -400) << "raised (how far: the layout test below)";
    // The next tap closes it: normal frames, lowered, rows gone.
    TapSlot(screen, 1);
    EXPECT_FALSE(album->cANsHOW);
    EXPECT_EQ(album->RowCount(), 0);
    EXPECT_TRUE(album->tmpMEAllChirendImage.empty());
    EXPECT_EQ(screen->tmpAllShow[0]->sprite(), screen->GoDownGetOutTwo);
    Advance(0.4);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, -400);
    EXPECT_EQ(Panels(),
              (std::vector<std::string>{"UI_ImageShowDown shown 1", "UI_ImageShowDown hidden 1"}));
}

TEST_F(NearbyPlaces, FriendWithoutPicturesMarksTheAlbumOpenButNothingRises) {
    WriteDefaultCast();
    StartGame();
    // Character 3 lives here and is a friend, but the default cast gives him no pictures.
    SetFriends("3");
    UI_TwoFuJin* screen = OpenPlace(3);
    ASSERT_NE(screen, nullptr);
    UI_ImageShowDown* album = screen->Album();
    Engine::RectTransform* panel = screen->GoDownShow->rectTransform();
    lines_.clear();
    TapSlot(screen, 3);
    Advance(0.4);
    // The flag flips even though the panel stays down. The second tap relies on it to take the
    // closing path and restore the normal frame.
    EXPECT_TRUE(album->cANsHOW);
    EXPECT_EQ(screen->tmpAllShow[2]->sprite(), screen->GoDownGetOut);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, -400);
    EXPECT_EQ(album->RowCount(), 0);
    TapSlot(screen, 3);
    Advance(0.4);
    EXPECT_FALSE(album->cANsHOW);
    EXPECT_EQ(screen->tmpAllShow[2]->sprite(), screen->GoDownGetOutTwo);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, -400);
    // Neither tap writes a panel line, because the album never became visible.
    EXPECT_TRUE(Panels().empty());
}

TEST_F(NearbyPlaces, MapShowsThePlacesOfFriendsAndNeverHidesThemAgain) {
    WriteDefaultCast();
    StartGame();
    UI_FuJinImageFather* map = Map();
    EXPECT_TRUE(Places(map->allMap).empty());
    EXPECT_TRUE(Places(map->textAllText).empty());
    // AllHand is the complement of allMap: without friends all six places show it, and a place
    // loses it once its picture appears.
    EXPECT_EQ(Places(map->AllHand), (std::vector<int>{1, 2, 3, 4, 5, 6}));

    // A friend added from a conversation: the save store grows and the reply panel refreshes
    // the hub's map, which shows the place at once.
    FenAllData::AddAiToSpeak(2, 0, 0);
    map->CanShowAddChangeMap();
    // Character 2 lives at place 4, so 4 joins the pictures and labels and leaves the hand marks.
    EXPECT_EQ(Places(map->allMap), std::vector<int>{4});
    EXPECT_EQ(Places(map->textAllText), std::vector<int>{4});
    EXPECT_EQ(Places(map->AllHand), (std::vector<int>{1, 2, 3, 5, 6}));

    SetFriends("2|7");
    EXPECT_EQ(Places(map->allMap), (std::vector<int>{4, 6}));
    // Characters 2 and 7 are no longer in the list, yet places 4 and 6 stay. A refresh only adds
    // places, here 3 for character 1.
    SetFriends("1");
    EXPECT_EQ(Places(map->allMap), (std::vector<int>{3, 4, 6}));
    EXPECT_EQ(Places(map->AllHand), (std::vector<int>{1, 2, 5}));
}

TEST_F(NearbyPlaces, BadMessageListElementsAreLoggedAndSkipped) {
    WriteDefaultCast();
    StartGame();
    // Discards anything logged during start-up, so the total below counts this refresh alone.
    errors_.clear();
    // "x" is not an id; 5 has no image set, which is quietly skipped.
    SetFriends("x|5|7");
    EXPECT_EQ(Errors("\"x\", which is not a character id"), 1);
    // A total of one shows that id 5 logged nothing.
    EXPECT_EQ(errors_.size(), 1u);
    // The 7 comes after both skipped elements, so place 6 appearing proves that the refresh
    // carries on past them.
    EXPECT_EQ(Places(Map()->allMap), std::vector<int>{6});
}

// The map as the hub's nearby tab holds it (between the 180-high header and the 110-high tab bar)
// with every place shown: no place card or label lies on a road or the lake or on another
// place's card, and all of them stay on the map.
TEST_F(NearbyPlaces, MapCardsAndLabelsKeepClearOfRoadsLakeAndEachOther) {
    WriteDefaultCast();
    StartGame();
    SetFriends("1|2|7|8");
    // The fixture's stand-in hub fills the screen as the real one does.
    Engine::RectTransform* hub = Map()->gameObject()->parent()->rectTransform();
    hub->SetAnchorMin({0, 0});
    hub->SetAnchorMax({1, 1});
    hub->SetSizeDelta({0, 0});
    Engine::RectTransform* map = Map()->rectTransform();
    map->SetAnchorMin({0, 0});
    map->SetAnchorMax({1, 1});
    map->SetOffsetMin({0, 110});
    map->SetOffsetMax({0, -180});
    Advance(0.1);
    Engine::GameObject* root = Map()->gameObject();
    auto rectOf = [&](const std::string& path) {
        Engine::GameObject* o = root->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->rectTransform()->WorldRect() : Engine::Rect{};
    };
    const std::vector<std::string> ground = {"RoadTop", "RoadBottom", "RoadMiddle",
                                             "Lake",    "Lake/Cove",  "Hint"};
    std::vector<std::string> places;  // cards and the labels the shown places carry
    for (const char* button :
         {"BttonOne", "BttonTwo", "BttonThree", "BttonFour", "BttonFive", "BttonSix"})
        places.push_back(std::string(button) + "/Card");
    for (const char* label : {"BttonThree/Text_3", "BttonFour/Text_4", "BttonSix/Text_6"}) {
        ASSERT_TRUE(root->Find(label) && root->Find(label)->activeSelf()) << label;
        places.push_back(label);
    }
    const Engine::Rect area = map->WorldRect();
    for (size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(places[i]);
        const Engine::Rect r = rectOf(places[i]);
        EXPECT_GE(r.x, area.x);
        EXPECT_GE(r.y, area.y);
        EXPECT_LE(r.xMax(), area.xMax());
        EXPECT_LE(r.yMax(), area.yMax());
        for (const std::string& g : ground)
            EXPECT_FALSE(r.Overlaps(rectOf(g))) << "lies on " << g;
        for (size_t j = i + 1; j < places.size(); ++j)
            EXPECT_FALSE(r.Overlaps(rectOf(places[j]))) << "lies on " << places[j];
    }
}

// Every place with every friend's album raised: the place's slots stand apart from each other,
// below the title bar and the tip and above the raised album panel, so nothing the player can tap
// is covered; the panel rises just far enough to show the album's rows (two at most, a third row
// scrolls) whole on the screen, with no more than a margin of it below the last one.
TEST_F(NearbyPlaces, RaisedAlbumsCoverNoSlotAndShowTheirRowsWithoutEmptySpace) {
    // Three at the school, three at home, two at the brother's, as many pictures as one, two or
    // three rows hold.
    const struct {
        int id, place, pictures;
    } cast[] = {{1, 3, 4}, {2, 3, 5}, {4, 3, 0}, {3, 4, 1},
                {6, 4, 0}, {8, 4, 8}, {5, 6, 0}, {7, 6, 9}};
    for (const auto& c : cast)
        WriteImageSet(c.id, c.place, std::vector<Picture>(static_cast<size_t>(c.pictures)));
    StartGame();
    SetFriends("1|2|3|7|8");
    for (int place : {3, 4, 6}) {
        SCOPED_TRACE("place " + std::to_string(place));
        UI_TwoFuJin* screen = OpenPlace(place);
        ASSERT_NE(screen, nullptr);
        const Engine::Rect whole = screen->rectTransform()->WorldRect();
        std::vector<std::pair<int, Engine::Rect>> slots;
        for (const auto& c : cast)
            if (c.place == place) {
                ASSERT_TRUE(Shown(screen->tmpAllShow[c.id - 1].Get())) << c.id;
                slots.emplace_back(c.id,
                                   screen->tmpAllShow[c.id - 1]->rectTransform()->WorldRect());
            }
        const Engine::Rect tip = screen->gameObject()->Find("Tip")->rectTransform()->WorldRect();
        const Engine::Rect bar = screen->gameObject()->Find("TopBar")->rectTransform()->WorldRect();
        for (size_t i = 0; i < slots.size(); ++i) {
            const auto& [id, r] = slots[i];
            EXPECT_FALSE(r.Overlaps(tip) || r.Overlaps(bar)) << "slot " << id;
            EXPECT_TRUE(r.x >= whole.x && r.xMax() <= whole.xMax()) << "slot " << id;
            for (size_t j = i + 1; j < slots.size(); ++j)
                EXPECT_FALSE(r.Overlaps(slots[j].second))
                    << "slots " << id << " and " << slots[j].first;
        }
        for (const auto& c : cast) {
            if (c.place != place || c.pictures == 0 || c.id == 4 || c.id == 5 || c.id == 6)
                continue;
            SCOPED_TRACE("album of " + std::to_string(c.id));
            TapSlot(screen, c.id);
            Advance(0.4);
            UI_ImageShowDown* album = screen->Album();
            ASSERT_TRUE(album->cANsHOW);
            const Engine::Rect panel = screen->GoDownShow->rectTransform()->WorldRect();
            for (const auto& [id, r] : slots)
                EXPECT_FALSE(r.Overlaps(panel)) << "the album covers slot " << id;
            const int inView = std::min(album->RowCount(), 2);
            ASSERT_GT(inView, 0);
            float lowest = panel.yMax();
            for (const auto& [image, cell] : album->tmpMEAllChirendImage) {
                if (image >= inView * 4) continue;
                const Engine::Rect r = cell->rectTransform()->WorldRect();
                EXPECT_GE(r.y, whole.y) << "picture " << image << " runs off the screen";
                EXPECT_LE(r.yMax(), panel.yMax()) << "picture " << image;
                lowest = std::min(lowest, r.y);
            }
            EXPECT_LE(lowest - whole.y, 40) << "empty space under the last row";
            TapSlot(screen, c.id);
            Advance(0.4);
        }
        Press(screen->GoBick.Get());
        Advance(0.6);
    }
}

}  // namespace
}  // namespace NearbyTest
