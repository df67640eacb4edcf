#pragma once
// The reply choice panel at the bottom of a conversation screen: two large buttons for the two
// replies of the node being answered. The panel lives in the screen template
// ("Assets/Resources/UI/UIToSpeak/UICanGo.prefab", nested by the screen template as its
// `tmpCanGo` child) and is hidden between replies. The screen's reply phase fills the labels,
// hands over the node's position, selects one of five button pairs with CanGo(mode) and shows it.
//
// A tap passes the energy gate (the chapter's first reply costs `NumberToDian`), for three kinds
// of choice plays a rewarded video first (point-back, friend accept outside character 1's
// conversation, a locked special picture), posts the reply through the screen, records it in the
// save store, tells the hub about friend requests (int events 0 and 1) and closes after 0.25 s.
//
// Trace: every offer writes
// {"ev":"offer","ai":..,"chapter":..,"section":..,"node":..,"mode":.., "labels":[..]} (the shown
// labels in button order); showing and hiding write
// {"ev":"panel","name":"Assets/Resources/UI/UIToSpeak/UICanGo.prefab","state":"shown"|"hidden",
// "ai":..}. The energy panel (not built yet) is traced as {"ev":"panel","name":
// Define::UIPanelToDian,"state":"shown"} when the gate opens it.
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UImain.h"

class UI_SpeakToPlay;

class UI_CanGo : public UImain {
public:
    static constexpr const char* kTemplate = "Assets/Resources/UI/UIToSpeak/UICanGo.prefab";

    Engine::Ref<Engine::Text> TextTeShu;
    Engine::Ref<Engine::Text> TextTeShu2;
    Engine::Ref<Engine::Button> OneTeShu;
    Engine::Ref<Engine::Button> TwoTeShu2;
    Engine::Ref<Engine::Text> One;
    Engine::Ref<Engine::Text> Two;
    Engine::Ref<Engine::Text> Tohuizhi;
    Engine::Ref<Engine::Text> TwoTohuizhi;
    Engine::Ref<Engine::Button> OneBToAddPlayer;
    Engine::Ref<Engine::Button> TwoBToAddPlayer;
    Engine::Ref<Engine::Button> OneBhuizhi;
    Engine::Ref<Engine::Button> TwoBhuizhi;
    Engine::Ref<Engine::Button> OneB;
    Engine::Ref<Engine::Button> TwoB;
    Engine::Ref<Engine::Button> OneBToTuPian;
    Engine::Ref<Engine::Button> TwoBToTuPian;
    Engine::Ref<Engine::Image> TmpGoseeOne;
    Engine::Ref<Engine::Image> TmpGoseeTwo;
    Engine::Ref<Engine::Image> TmpGoseeOneToTuPian;
    Engine::Ref<Engine::Image> TmpGoseeTwoToTuPian;
    Engine::Ref<Engine::Image> TmpGoseeOneToAddPlayer;
    Engine::Ref<Engine::Image> TmpGoseeTwoToAddPlayer;
    Engine::Ref<Engine::Image> TmpGoseeOneTohuizhi;
    Engine::Ref<Engine::Image> TmpGoseeTwoTohuizhi;
    // Video mark on choice 0 of a special-picture node.
    Engine::Ref<Engine::Image> TMPGuangGoaImage;
    // The conversation screen that owns the panel; set each time a reply is offered.
    UI_SpeakToPlay* CanGoPlayer = nullptr;
    // Video mark on the friend-request accept button.
    Engine::Ref<Engine::Image> CanGoShowMyImageToGuangGao;
    // Position of the node being answered: section, chapter, node.
    int tmpLevesGoGuanka = 0;
    int tmpLeves = 0;
    int tmpLevesGoDuiYingHuiFu = 0;
    // The message column's offsets and layout values, saved when the reply is offered;
    // `Twosss` (the spacing) is handed back when the reply is posted.
    Engine::Vector2 tmpOneV2{};
    // The screen's hub list item, set on every taken choice; not read.
    UImain* CanGoSee = nullptr;
    Engine::Vector2 tmpTwoV2{};
    int Onesss = 0;
    float Twosss = 0;
    int PlayerID = 0;
    int PlayerKeyToleve = 0;
    int PlayerLeveNumber = 0;
    int PlayerSpeakNumber = 0;
    // The album picture that choice 0 of a special-picture node unlocks.
    int ImageID = 0;
    // The current panel mode: 1 text, 2 picture, 3 friend request, 4 point back, 9 special.
    int tmpQs = 0;

    std::string_view TypeName() const override { return "UI_CanGo"; }

    // Selects a panel mode (1, 2, 3, 4 or 9): all buttons interactable, the mode's labels and
    // buttons shown, every other one and all pressed marks hidden.
    void CanGo(int tmpQ);
    // Continuation of the point-back video: takes choice 0.
    void CanGo();
    // Friend-request nodes with a go-to that ends the chapter (-1): only the accept button,
    // without its video mark.
    void CanGoShowNew();
    void CanShowTrue();
    void DisListenerGoGet();
    void AddListenerGoGet() {}
    // The energy gate: true when the chapter is paid for or has just been charged. A charge is
    // held until a reply of its chapter is recorded: a video that ended without a result leaves
    // the reply untaken, and the next tap of that chapter costs nothing more.
    bool IFCanGoOne();
    // Gives back the charge held for the chapter.
    void AddDIan();
    // Buttons off, a 0.25 s pause, then hidden.
    void Closess();

    // Choice handlers.
    void OneGoPlayer();
    void TwoCanGoPlayer();
    void OneGoPlayerToTuPian();
    void TwoCanGoPlayerToTuPian();
    void OneGoAddPlayer();
    void TwoCanGoAddPlayer();
    void OneGoPlayerTohuizhi();
    void TwoCanGoPlayerTohuizhi();
    void OneTextTeToGoPlay();
    void TwoTeToPlayer();
    // Video continuations.
    void CanSeeGuangGuao();
    void CanGoNextShow();

    // Writes the offer line of the replies on the panel; the screen calls it for every offer,
    // also one made while the panel already shows.
    void TraceOffer() const;
    // The character of the owning screen (0 without one).
    int AiID() const;
    // Whether a charge is held (what AddDIan gives back).
    bool charged() const { return charged_; }

    static void Reflect(Engine::TypeBuilder<UI_CanGo>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Takes choice `c`: pressed mark, reply posted, event, reply recorded, closing.
    void TakeChoice(int c, Engine::Image* mark, int event);
    void Track(const std::string& event, const std::string& data) const;
    std::string Chapter() const;
    void OnClosed();
    // The chapter's energy cost `NumberToDian` (0, logged, for a chapter outside the script).
    int Cost() const;
    // `AddAiId` of the friend-request node being answered; 0 (logged) when the node is outside
    // the script or names a character without a profile.
    int FriendId() const;
    void VideoContinuationDone(void (UI_CanGo::*method)());
    // The video-gated choices: plays the video with `continuation` when one is ready, otherwise
    // gives the charge back, plays the toast (when `toast`) and starts loading one.
    void PlayVideo(void (UI_CanGo::*continuation)(), const std::string& label,
                   const std::string& position, bool revive, bool toast);

    // A charge was taken for chapter `chargedChapter_` and no reply of it is recorded yet.
    bool charged_ = false;
    int chargedChapter_ = 0;
};
