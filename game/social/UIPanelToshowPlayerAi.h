#pragma once
// The profile card ("Assets/Resources/UI/UIToXiaoXi/UIPanelToShowPlay.prefab"), one for the whole
// game on the warning layer, reused for every character. The hub opens it once, parked at local
// x 1600; `CanGoBickToShow` fills it from the character's profile record and slides it in (x 0).
// Name, account, age, avatar and gender always show; the background stays blurred and the
// personality, belongings and large pictures stay hidden until the profile is unlocked with a
// rewarded video (an unlocked profile shows clear at once). The card also shows the player's
// energy and has a message button into the character's conversation. Closing slides it to x 800.
//
// Trace: {"ev":"panel","name":<template>,"state":"shown","ai":IDONE} when it slides in and
// {"ev":"panel","name":<template>,"state":"hidden","ai":IDONE} when it slides out.
#include <string_view>

#include "OrinBasic/UI/UIType.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Define.h"
#include "game/core/UImain.h"
#include "game/social/ceshisMain.h"

class UIPanelToshowPlayerAi : public UImain {
public:
    static constexpr const char* kTemplate = Define::UIImageToxinxi;
    static constexpr const char* kNotFriend = "尚未添加对方好友";
    // The single card, set when it is created and cleared when it is destroyed.
    static UIPanelToshowPlayerAi* ins;

    // ---- Widgets, in declaration order ----
    Engine::Ref<Engine::Image> beijing;       // background: blurred while locked, clear after
    Engine::Ref<Engine::Image> hand;          // avatar
    Engine::Ref<Engine::Image> XingBie;       // gender picture
    Engine::Ref<Engine::Image> xiangges;      // framed area (personality)
    Engine::Ref<Engine::Image> dongxis;       // framed area (belongings)
    Engine::Ref<Engine::Image> CanGoShowBig;  // large picture; slides in and out with its view
    Engine::Ref<Engine::Image> Xingge;        // personality picture
    Engine::Ref<Engine::Image> Dongxi;        // belongings picture
    Engine::Ref<Engine::Text> Name;
    Engine::Ref<Engine::Text> NumberToQq;      // "(" + account + ")"
    Engine::Ref<Engine::Text> Number;          // age
    Engine::Ref<Engine::Button> CanGoShow;     // unlock with a rewarded video
    Engine::Ref<Engine::Button> ShowBigImage;  // open the large picture (after unlocking)
    Engine::Ref<Engine::Button> ShowToxiaoXi;  // message button
    Engine::Ref<Engine::Button> GoBick;        // close the card
    Engine::Ref<Engine::Button> BickBigImage;  // close the large picture: the view that holds it
    Engine::Ref<Engine::Text> ChangeDian;      // energy read-out "NN%"
    Engine::Ref<Engine::Image> tmpSeeDian;     // energy bar, filled energy / 100

    // ---- State ----
    int tmpDianNumber = 0;  // energy value last shown
    int IDONE = 0;          // the character shown
    int IDTwo = 0;          // the character whose conversation the card was opened from
    int type = 0;           // 1 from a conversation, 2 from the hub's friend list
    Engine::Ref<ceshisMain> tmpCeShiMEn;  // the hub
    Engine::Vector2 dongxisPosition;      // the template's anchored position of `dongxis`

    std::string_view TypeName() const override { return "UIPanelToshowPlayerAi"; }
    ::OrinBasic::UI::UIType UIType() const override { return ::OrinBasic::UI::UIType::WarningUI; }

    // Fills the card with the profile of `IDOne` and slides it in; `IDTwo` is the character
    // whose conversation it was opened from (the same id from the friend list), `type` 1 from a
    // conversation, 2 from the friend list.
    void CanGoBickToShow(int IDOne, int IDTwo, int type, ceshisMain* hub);
    // Unlock button: a rewarded video whose continuation is the unlock; without a ready video
    // the ad toast plays and a load starts.
    void GoUnlock();
    // Stores the profile and the album's first picture as unlocked and shows the card clear.
    void UnlockStep();
    void OpenBig();
    void CloseBig();
    void GoClose();
    void GoToXiaoXi();

    static void Reflect(Engine::TypeBuilder<UIPanelToshowPlayerAi>& t);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SlideOut();
    // What slides in and out for the large picture: the view its close button covers (the
    // picture lies inside it on a backdrop that covers the whole card), or the picture itself
    // when a template gives it no view of its own.
    Engine::RectTransform* BigView() const;
    // Energy followed by "%", the bar filled energy / 100 and red below a fifth.
    void ShowDian(int energy);
    // Height of the root canvas (the object tagged "Canvas"), which the hub keeps as its
    // `tmpCavestOOne`; 0 without one.
    float CanvasHeight() const;
    bool shown_ = false;
};
