#pragma once
// The place screen of the nearby map ("Assets/Resources/UI/UIMainGoSpeaak/UITwoFuJin.prefab",
// opened by UI_FuJinImageFather through the UI manager as a single instance at x 900 and slid to
// x 0 in 0.5 s). It shows the place's background and name and one slot per character who lives
// there; slot k - 1 serves character k and its object name carries k. A character of the message
// list shows its avatar and opens its album (UI_ImageShowDown on `GoDownImage`) in the panel
// `GoDownShow`, which rises from y -400 in 0.35 s just far enough to show the album's rows (two
// at most; more scroll inside it), so that it covers no more of the place than it must; a tap on
// any friend's slot while the album is open closes it. Any other character shows the stranger mark
// and answers with the pop-up `NoGetThisPeopleImage1`; album pictures the story has not reached
// answer with `NoGetThisPeopleImage2`. Back slides the screen out to x 900, closes it and clears
// the map's selection marks.
//
// Trace ("panel" lines):
//   the screen: name Define::UIShowTwoFuJin, "shown" (by the map) / "hidden" (when it closes);
//   the album:  name "UI_ImageShowDown", "shown" / "hidden", ai = the character;
//   the pop-ups: name "NoGetThisPeopleImage1" (ai = the stranger's id) or
//                "NoGetThisPeopleImage2", "shown" when they grow, "hidden" when they are closed.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UImain.h"

class UI_FuJinImageFather;
class UI_ImageShowDown;

class UI_TwoFuJin : public UImain {
public:
    // The place's background picture, given by the map.
    std::string ImageToBeijing;
    // The map, cleared of its selection when the screen closes.
    Engine::Ref<UI_FuJinImageFather> tmpQFujIN;
    // Slot frame pictures: selected, normal; stranger mark pictures: selected, normal.
    std::string GoDownGetOut;
    std::string GoDownGetOutTwo;
    std::string GoDownGetOutWen;
    std::string GoDownGetOutTwoWen;
    Engine::Ref<Engine::Button> GoBick;
    Engine::Ref<Engine::Text> tmpShowNameToFuJin;
    Engine::Ref<Engine::Image> tmpoAllCanShowBEi;
    // Person slots (slot k - 1 serves character k), their avatars and their stranger marks.
    std::vector<Engine::Ref<Engine::Image>> tmpAllShow;
    std::vector<Engine::Ref<Engine::Image>> tmpAllHand;
    std::vector<Engine::Ref<Engine::Image>> tmpAllShowWen;
    // The object that carries the photo unlock panel (UI_CanShowFujinGuangGao).
    Engine::Ref<Engine::Image> GoShowGuanGGo;
    // The rising album panel and the object that carries the album.
    Engine::Ref<Engine::Image> GoDownShow;
    Engine::Ref<Engine::Image> GoDownImage;
    // The backdrop of the pop-ups, their close button and the two pop-ups.
    Engine::Ref<Engine::Image> NoGetThisPeopleImage;
    Engine::Ref<Engine::Button> GoBickCloseNoPeople;
    Engine::Ref<Engine::Image> NoGetThisPeopleImage1;
    Engine::Ref<Engine::Image> NoGetThisPeopleImage2;

    std::string_view TypeName() const override { return "UI_TwoFuJin"; }

    // Fills the screen for place 3, 4 or 6 (any other number does nothing) and slides it in.
    void CanSeeMeDoWhere(int Number);
    // A person slot of a friend: opens the album of character `CanGoShow` with slot `id`
    // selected, or closes the open album.
    void GiveUpLoadImageToShow(int CanGoShow, int id);
    // Pop-up 1 (a stranger, slot `ID` selected) or 2 (a picture not reached yet; `ID` 0).
    void GiveUpLoadImageToShowNo(int One, int ID);
    // Shrinks both pop-ups and hides them with the backdrop.
    void CloseBickNoPeople();
    // The back button.
    void CanGoBick();

    // The album on `GoDownImage`; null when the template has none.
    UI_ImageShowDown* Album() const;
    // Whether the album panel is raised; lowering it clears the slots' selection marks.
    bool albumOpen() const;
    void CloseAlbum();

    static void Reflect(Engine::TypeBuilder<UI_TwoFuJin>& t);

protected:
    void Awake() override;
    void Start() override;

private:
    // The album panel's anchored y that shows the album's rows (at most two; more scroll) with
    // nothing but a margin below them.
    float RaisedY(const UI_ImageShowDown& album) const;
    // Lists the people of place `n` into their slots.
    void ListPeople(int n);
    // Every slot the normal frame and stranger mark, slot `selected` - 1 the selected ones.
    void MarkSlots(int selected, bool strangerMarks);
    void OnBackDone();
    void OnStrangerPopUpGrown();
    void OnPopUpsShrunk();
    bool closing_ = false;
};
