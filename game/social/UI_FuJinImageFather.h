#pragma once
// The nearby map of the hub's third tab ("UI/UIMainGoSpeaak/FuJinMap", nested under the hub's
// `TmpFuJinOneTwoss`): six place buttons over a map. Place pictures, labels and hand marks carry
// their place number in their object names ("Map_3", "Text_3", "Hand_3"); a refresh shows the
// picture and the label and hides the hand mark of every place where a character of the message
// list lives (its image set's `PlayerAiMapID`). A refresh never hides anything again, so the
// visible places only grow with the message list.
//
// Buttons one, two and five only write a log line. Three, four and six select their mark and
// open the place screen UI_TwoFuJin of place 3 ("学校"), 4 ("家") or 6 ("兄弟家") through the UI
// manager, parked at x 900 and slid in.
//
// Trace: opening a place screen writes
//   {"ev":"panel","name":"Assets/Resources/UI/UIMainGoSpeaak/UITwoFuJin.prefab","state":"shown"}
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UImain.h"

class UI_FuJinImageFather : public UImain {
public:
    // Place pictures, hand marks and place labels, each named with its place number.
    std::vector<Engine::Ref<Engine::Image>> allMap;
    std::vector<Engine::Ref<Engine::Image>> AllHand;
    std::vector<Engine::Ref<Engine::Text>> textAllText;
    // The selection marks of the six place buttons, in button order.
    std::vector<Engine::Ref<Engine::Image>> aLLiMAGETOShwo;
    Engine::Ref<Engine::Button> BttonOne;
    Engine::Ref<Engine::Button> BttonTwo;
    Engine::Ref<Engine::Button> BttonThree;
    Engine::Ref<Engine::Button> BttonFour;
    Engine::Ref<Engine::Button> BttonFive;
    Engine::Ref<Engine::Button> BttonSix;

    std::string_view TypeName() const override { return "UI_FuJinImageFather"; }

    // Refreshes the map from the save store's message list; ids without an image set, and
    // elements that are not ids, are skipped (the latter with one log line).
    void CanShowAddChangeMap();
    // Opens the place screen of place `tmpQ` (3, 4 or 6; any other number does nothing).
    void LoadFuJinTwo(int tmpQ);
    // Every selection mark invisible (the place screen calls it when it closes).
    void gObICKdIS();

    // The six place buttons.
    void CanGoSeeOne();
    void CanGoSeeTwo();
    void CanGoSeeThree();
    void CanGoSeeFour();
    void CanGoSeeFive();
    void CanGoSeeSix();

    // The map of the world's scene (the hub carries one), for callers outside the hub: the reply
    // panel refreshes it after a friend was added. Null when none exists.
    static UI_FuJinImageFather* Find(Engine::World* world);

    static void Reflect(Engine::TypeBuilder<UI_FuJinImageFather>& t);

protected:
    void Start() override;

private:
    // Makes selection mark `index` the only visible one.
    void Select(size_t index);
};
