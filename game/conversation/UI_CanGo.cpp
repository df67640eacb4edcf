/*
 * Turns a tap on one of two offered replies into a posted and saved answer, after an energy check
 * and, for some choices, a rewarded video. The ten buttons are bound once in Awake, and
 * CanGo(mode) then decides which pair is visible. A handler goes through IFCanGoOne and either
 * calls TakeChoice directly or calls PlayVideo, whose continuation calls TakeChoice later. The
 * node position, the owning screen and the mode are read by nearly every step, so they must be set
 * before the panel is activated. The held charge links the gate, the refund and the recording of
 * the reply.
 */
#include "game/conversation/UI_CanGo.h"

#include <array>

#include "OrinBasic/EventDispatchSync/EventDispatch.h"
#include "OrinBasic/XDebug/XDebug.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Trace.h"
#include "engine/storage/KeyValueStore.h"
#include "game/ads/OutWaiManager.h"
#include "game/ads/UICanGoShowGuangGao.h"
#include "game/conversation/ConversationWidgets.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/core/Define.h"
#include "game/core/EventConst.h"
#include "game/core/FenAllData.h"
#include "game/core/GameMain.h"
#include "game/core/SpeakAiAndPlayer.h"
#include "game/social/UIButtonToGo.h"
#include "game/social/UIPanelGoDian.h"
#include "game/social/UI_FuJinImageFather.h"

using ConversationWidgets::SetShown;

namespace {

// A missing label gives an empty string, so the traced list keeps two entries and a label's index
// still matches its choice number.
std::string LabelOf(const Engine::Ref<Engine::Text>& label) {
    return label ? label->text() : std::string();
}

// The caption of a button whose text is part of the template.
std::string CaptionOf(const Engine::Ref<Engine::Button>& button) {
    // Friend-request buttons have no label field of their own, so the text is looked up below the
    // button. A missing button, object or text gives an empty caption.
    if (!button || !button->gameObject()) return {};
    const Engine::Text* text = button->gameObject()->GetComponentInChildren<Engine::Text>(true);
    return text ? text->text() : std::string();
}

}  // namespace

// CanGoPlayer, CanGoSee, charged_ and chargedChapter_ are not registered here. They are run-time
// state: the screen sets the first with an offer, and the other three change when a choice is
// taken or paid for.
void UI_CanGo::Reflect(Engine::TypeBuilder<UI_CanGo>& t) {
    t.Name("UI_CanGo")
        .Base<UImain>()
        .Field("TextTeShu", &UI_CanGo::TextTeShu)
        .Field("TextTeShu2", &UI_CanGo::TextTeShu2)
        .Field("OneTeShu", &UI_CanGo::OneTeShu)
        .Field("TwoTeShu2", &UI_CanGo::TwoTeShu2)
        .Field("One", &UI_CanGo::One)
        .Field("Two", &UI_CanGo::Two)
        .Field("Tohuizhi", &UI_CanGo::Tohuizhi)
        .Field("TwoTohuizhi", &UI_CanGo::TwoTohuizhi)
        .Field("OneBToAddPlayer", &UI_CanGo::OneBToAddPlayer)
        .Field("TwoBToAddPlayer", &UI_CanGo::TwoBToAddPlayer)
        .Field("OneBhuizhi", &UI_CanGo::OneBhuizhi)
        .Field("TwoBhuizhi", &UI_CanGo::TwoBhuizhi)
        .Field("OneB", &UI_CanGo::OneB)
        .Field("TwoB", &UI_CanGo::TwoB)
        .Field("OneBToTuPian", &UI_CanGo::OneBToTuPian)
        .Field("TwoBToTuPian", &UI_CanGo::TwoBToTuPian)
        .Field("TmpGoseeOne", &UI_CanGo::TmpGoseeOne)
        .Field("TmpGoseeTwo", &UI_CanGo::TmpGoseeTwo)
        .Field("TmpGoseeOneToTuPian", &UI_CanGo::TmpGoseeOneToTuPian)
        .Field("TmpGoseeTwoToTuPian", &UI_CanGo::TmpGoseeTwoToTuPian)
        .Field("TmpGoseeOneToAddPlayer", &UI_CanGo::TmpGoseeOneToAddPlayer)
        .Field("TmpGoseeTwoToAddPlayer", &UI_CanGo::TmpGoseeTwoToAddPlayer)
        .Field("TmpGoseeOneTohuizhi", &UI_CanGo::TmpGoseeOneTohuizhi)
        .Field("TmpGoseeTwoTohuizhi", &UI_CanGo::TmpGoseeTwoTohuizhi)
        .Field("TMPGuangGoaImage", &UI_CanGo::TMPGuangGoaImage)
        .Field("CanGoShowMyImageToGuangGao", &UI_CanGo::CanGoShowMyImageToGuangGao)
        .Field("tmpLevesGoGuanka", &UI_CanGo::tmpLevesGoGuanka)
        .Field("tmpLeves", &UI_CanGo::tmpLeves)
        .Field("tmpLevesGoDuiYingHuiFu", &UI_CanGo::tmpLevesGoDuiYingHuiFu)
        .Field("tmpOneV2", &UI_CanGo::tmpOneV2)
        .Field("tmpTwoV2", &UI_CanGo::tmpTwoV2)
        .Field("Onesss", &UI_CanGo::Onesss)
        .Field("Twosss", &UI_CanGo::Twosss)
        .Field("PlayerID", &UI_CanGo::PlayerID)
        .Field("PlayerKeyToleve", &UI_CanGo::PlayerKeyToleve)
        .Field("PlayerLeveNumber", &UI_CanGo::PlayerLeveNumber)
        .Field("PlayerSpeakNumber", &UI_CanGo::PlayerSpeakNumber)
        .Field("ImageID", &UI_CanGo::ImageID)
        .Field("tmpQs", &UI_CanGo::tmpQs);
}

void UI_CanGo::Awake() {
    UImain::Awake();
    // A button missing from the template is logged and skipped, so the remaining choices are still
    // bound and usable.
    auto bind = [this](const Engine::Ref<Engine::Button>& button, void (UI_CanGo::*handler)(),
                       const char* name) {
        if (!button) {
            Engine::Log::Error(std::string("UI_CanGo: the panel template has no button `") + name +
                               "`; that choice cannot be taken");
            return;
        }
        button->onClick().AddListener(Engine::Delegate<void()>::Bind(this, handler));
    };
    // The naming carries the choice number: each handler bound to a `One...` button ends in choice
    // 0, each one bound to a `Two...` button in choice 1. Listeners stay attached for the panel's
    // life; modes change visibility and interactability, not the bindings.
    bind(OneB, &UI_CanGo::OneGoPlayer, "OneB");
    bind(TwoB, &UI_CanGo::TwoCanGoPlayer, "TwoB");
    bind(OneBToTuPian, &UI_CanGo::OneGoPlayerToTuPian, "OneBToTuPian");
    bind(TwoBToTuPian, &UI_CanGo::TwoCanGoPlayerToTuPian, "TwoBToTuPian");
    bind(OneBToAddPlayer, &UI_CanGo::OneGoAddPlayer, "OneBToAddPlayer");
    bind(TwoBToAddPlayer, &UI_CanGo::TwoCanGoAddPlayer, "TwoBToAddPlayer");
    bind(OneBhuizhi, &UI_CanGo::OneGoPlayerTohuizhi, "OneBhuizhi");
    bind(TwoBhuizhi, &UI_CanGo::TwoCanGoPlayerTohuizhi, "TwoBhuizhi");
    bind(OneTeShu, &UI_CanGo::OneTextTeToGoPlay, "OneTeShu");
    bind(TwoTeShu2, &UI_CanGo::TwoTeToPlayer, "TwoTeShu2");
}

int UI_CanGo::AiID() const {
    return CanGoPlayer ? CanGoPlayer->AiID() : 0;
}

// Prefers the screen's current chapter over the panel's own copy, which serves when no screen is
// set. The result goes unquoted into the analytics text, so it has to stay a plain number.
std::string UI_CanGo::Chapter() const {
    return std::to_string(CanGoPlayer ? CanGoPlayer->tmpLeves : tmpLeves);
}

// Without an ad and analytics gateway the event is dropped silently; analytics must not stop a
// choice from being taken.
void UI_CanGo::Track(const std::string& event, const std::string& data) const {
    if (OutWaiManager::ins) OutWaiManager::ins->CanGoAddDaDian(event, data);
}

// ---- Modes ----

void UI_CanGo::CanGo(int tmpQ) {
    // Closing the previous offer left the buttons non-interactable, so they are re-enabled before
    // the new pair is shown. Without this, the second offer could be seen but not tapped.
    CanShowTrue();
    tmpQs = tmpQ;
    // Modes 1 and 2 share the labels One and Two and differ in the buttons beneath them. For
    // example, mode 1 shows One, Two, OneBToTuPian and TwoBToTuPian, while mode 2 shows the same
    // labels with OneB and TwoB. A mode outside 1, 2, 3, 4 and 9 hides both labels and buttons.
    const bool textLabels = tmpQ == 1 || tmpQ == 2;
    SetShown(One, textLabels);
    SetShown(Two, textLabels);
    SetShown(Tohuizhi, tmpQ == 4);
    SetShown(TwoTohuizhi, tmpQ == 4);
    SetShown(TextTeShu, tmpQ == 9);
    SetShown(TextTeShu2, tmpQ == 9);
    SetShown(OneBToTuPian, tmpQ == 1);
    SetShown(TwoBToTuPian, tmpQ == 1);
    SetShown(OneB, tmpQ == 2);
    SetShown(TwoB, tmpQ == 2);
    SetShown(OneBToAddPlayer, tmpQ == 3);
    SetShown(TwoBToAddPlayer, tmpQ == 3);
    SetShown(OneBhuizhi, tmpQ == 4);
    SetShown(TwoBhuizhi, tmpQ == 4);
    SetShown(OneTeShu, tmpQ == 9);
    SetShown(TwoTeShu2, tmpQ == 9);
    // Pressed marks are switched on by TakeChoice and not by the mode, so a mark left from the
    // last reply has to be cleared here. The two video marks are not in this list: Update drives
    // one, and the friend-request code drives the other.
    for (auto* mark : {&TmpGoseeOne, &TmpGoseeTwo, &TmpGoseeOneToTuPian, &TmpGoseeTwoToTuPian,
                       &TmpGoseeOneToAddPlayer, &TmpGoseeTwoToAddPlayer, &TmpGoseeOneTohuizhi,
                       &TmpGoseeTwoTohuizhi})
        SetShown(*mark, false);
}

void UI_CanGo::CanGoShowNew() {
    const SpeakAiAndPlayer* node =
        ConversationWidgets::NodeAt(CanGoPlayer, tmpLeves, tmpLevesGoGuanka, tmpLevesGoDuiYingHuiFu,
                                    "UI_CanGo", "tmpAddPlayerUI");
    if (!node) return;
    const AddPlayerUI& friendRequest = node->tmpAddPlayerUI;
    // One go-to of -1 is enough, whichever choice it belongs to: with levels (-1, 4) the second
    // button goes away just as with (4, -1). This has to run after CanGo(3), which would show both
    // buttons again.
    if (friendRequest.tmpGOWhereOne.GetGoLevel == -1 ||
        friendRequest.tmpGOWhereTwo.GetGoLevel == -1) {
        SetShown(OneBToAddPlayer, true);
        SetShown(TwoBToAddPlayer, false);
        SetShown(CanGoShowMyImageToGuangGao, false);
    }
}

void UI_CanGo::CanShowTrue() {
    for (auto* button : {&OneB, &TwoB, &OneBToTuPian, &TwoBToTuPian, &OneBToAddPlayer,
                         &TwoBToAddPlayer, &OneBhuizhi, &TwoBhuizhi, &OneTeShu, &TwoTeShu2})
        if (*button) (*button)->SetInteractable(true);
}

// Despite the name, no listener is removed. The buttons merely stop reacting until CanShowTrue
// runs, which CanGo(mode) does first.
void UI_CanGo::DisListenerGoGet() {
    for (auto* button : {&OneB, &TwoB, &OneBToTuPian, &TwoBToTuPian, &OneBToAddPlayer,
                         &TwoBToAddPlayer, &OneBhuizhi, &TwoBhuizhi, &OneTeShu, &TwoTeShu2})
        if (*button) (*button)->SetInteractable(false);
}

void UI_CanGo::OnEnable() {
    // The template's own activation, before any offer, reports nothing.
    if (tmpQs != 0) ConversationWidgets::TracePanel(kTemplate, "shown", AiID());
}

void UI_CanGo::TraceOffer() const {
    if (tmpQs == 0 || !Engine::Trace::Enabled()) return;
    // Built explicitly as an array, so that an offer without labels is written as [] and not as
    // null.
    nlohmann::json labels(nlohmann::json::value_t::array);
    switch (tmpQs) {
        case 1:
        case 2:
            labels.push_back(LabelOf(One));
            labels.push_back(LabelOf(Two));
            break;
        case 3:
            // The active state is checked because CanGoShowNew may have hidden the second button.
            // Such an offer is then traced with one label, matching what the player can tap.
            if (OneBToAddPlayer && OneBToAddPlayer->gameObject()->activeSelf())
                labels.push_back(CaptionOf(OneBToAddPlayer));
            if (TwoBToAddPlayer && TwoBToAddPlayer->gameObject()->activeSelf())
                labels.push_back(CaptionOf(TwoBToAddPlayer));
            break;
        case 4:
            labels.push_back(LabelOf(Tohuizhi));
            labels.push_back(LabelOf(TwoTohuizhi));
            break;
        case 9:
            labels.push_back(LabelOf(TextTeShu));
            labels.push_back(LabelOf(TextTeShu2));
            break;
        default:
            break;
    }
    Engine::Trace::Emit("offer", {{"ai", AiID()},
                                  {"chapter", tmpLeves},
                                  {"section", tmpLevesGoGuanka},
                                  {"node", tmpLevesGoDuiYingHuiFu},
                                  {"mode", tmpQs},
                                  {"labels", std::move(labels)}});
}

void UI_CanGo::OnDisable() {
    if (tmpQs != 0) ConversationWidgets::TracePanel(kTemplate, "hidden", AiID());
}

void UI_CanGo::Update() {
    if (tmpQs != 9) return;
    // Checked every frame in mode 9, so the video mark follows the saved unlock state: it
    // disappears once the store holds 1 for this picture, the same value that lets
    // OneTextTeToGoPlay skip the video.
    SetShown(TMPGuangGoaImage, FenAllData::ShowAgainImageToAI(AiID(), ImageID) != 1);
}

// ---- Energy ----

int UI_CanGo::Cost() const {
    const GoLevelsNumber* chapter = (CanGoPlayer && CanGoPlayer->tmpAllData)
                                        ? CanGoPlayer->tmpAllData->Chapter(tmpLeves)
                                        : nullptr;
    if (!chapter) {
        Engine::Log::Error("UI_CanGo: character " + std::to_string(AiID()) + " has no chapter " +
                           std::to_string(tmpLeves) + " for `NumberToDian`; it costs nothing");
        return 0;
    }
    // A negative cost would be a refund (and -INT_MIN overflows): such a chapter is free.
    if (chapter->NumberToDian < 0) {
        Engine::Log::WarningOnce("UI_CanGo: chapter " + std::to_string(tmpLeves) +
                                 " of character " + std::to_string(AiID()) +
                                 " has the negative `NumberToDian` " +
                                 std::to_string(chapter->NumberToDian) + "; it costs nothing");
        return 0;
    }
    return chapter->NumberToDian;
}

bool UI_CanGo::IFCanGoOne() {
    const std::optional<std::string> replies = FenAllData::ShowMyEveryLevesData(AiID(), tmpLeves);
    // A recorded reply means the chapter was already entered, so later replies in it are free.
    // Clearing the flag here also means that a following AddDIan has nothing to refund. A missing
    // list and an empty one both count as not yet paid.
    if (replies && !replies->empty()) {
        charged_ = false;
        return true;
    }
    // Covers a second tap after a video that gave no result: the chapter was charged, but no reply
    // is recorded yet. With a cost of 5 and energy 12, the first tap leaves 7 and the second still
    // leaves 7.
    if (charged_ && chargedChapter_ == tmpLeves) return true;
    charged_ = false;
    const int cost = Cost();
    // Energy equal to the cost is enough: 5 against a cost of 5 passes and leaves 0, while 4 opens
    // the refill panel and returns false with nothing charged. Callers must not take the choice on
    // false.
    if (FenAllData::ShowNumberToDian() < cost) {
        if (UIPanelGoDian::ins)
            UIPanelGoDian::ins->CanGoshOW();
        else
            Engine::Log::Error(
                "UI_CanGo: the energy is short and there is no energy panel "
                "(UIPanelGoDian) to offer a refill");
        return false;
    }
    FenAllData::ChangeDianNumber(-cost);
    charged_ = true;
    chargedChapter_ = tmpLeves;
    return true;
}

void UI_CanGo::AddDIan() {
    // Clearing the flag before paying back makes a second call harmless. The amount is recomputed
    // from tmpLeves, which is the charged chapter here because PlayVideo runs in the same tap as a
    // successful IFCanGoOne.
    if (!charged_) return;
    charged_ = false;
    FenAllData::ChangeDianNumber(Cost());
}

// ---- Taking a choice ----

int UI_CanGo::FriendId() const {
    const SpeakAiAndPlayer* node = ConversationWidgets::NodeAt(
        CanGoPlayer, tmpLeves, tmpLevesGoGuanka, tmpLevesGoDuiYingHuiFu, "UI_CanGo", "AddAiId");
    if (!node) return 0;
    const int id = node->tmpAddPlayerUI.AddAiId;
    // Without gameMain there is no profile list to compare with, so the id is returned unchecked.
    if (gameMain && gameMain->tmpAllAIData.count(id) == 0) {
        Engine::Log::Error("UI_CanGo: `AddAiId` " + std::to_string(id) + " of character " +
                           std::to_string(AiID()) + " at (" + std::to_string(tmpLeves) + ", " +
                           std::to_string(tmpLevesGoGuanka) + ", " +
                           std::to_string(tmpLevesGoDuiYingHuiFu) +
                           ") names no character; the hub is not told");
        return 0;
    }
    return id;
}

void UI_CanGo::TakeChoice(int c, Engine::Image* mark, int event) {
    if (!CanGoPlayer) {
        Engine::Log::Error("UI_CanGo: a choice was taken with no conversation screen set");
        return;
    }
    // The reply's record and what the same tap charged are kept or lost together.
    Engine::KeyValueStore::Scope scope(FenAllData::Store());
    // The special-picture choices pass a null mark, as they have no pressed image.
    if (mark) SetShown(static_cast<Engine::Component*>(mark), true);
    CanGoSee = CanGoPlayer->tmpMyButton.Get();
    // Posts the reply with the position and layout values saved at the offer, so the screen works
    // from the node that was answered.
    CanGoPlayer->AddSpeakLoadingToPlayerWai(tmpLeves, c, tmpLevesGoGuanka, tmpLevesGoDuiYingHuiFu,
                                            tmpOneV2, tmpTwoV2, Onesss, Twosss);
    // -1 stands for no event. The test is >= 0 because 0 is itself a valid event number. An id of
    // 0 from FriendId suppresses the event, but the reply is still posted and recorded.
    if (event >= 0) {
        const int id = FriendId();
        if (id != 0) EventDispatchSync::EventDispatch::Dispatch<int>(event, id);
    }
    // Once the reply is recorded the charge counts as spent, so the flag is cleared right after
    // it. A later AddDIan then cannot refund a chapter that already has its reply, and the next
    // IFCanGoOne finds the recorded reply instead.
    FenAllData::UpdateMyLevels(AiID(), tmpLeves, tmpLevesGoGuanka, tmpLevesGoDuiYingHuiFu, c);
    charged_ = false;
    Closess();
}

void UI_CanGo::Closess() {
    // Buttons go off before the pause starts; otherwise a second tap within the 0.25 s could post
    // and record another reply for the same node.
    DisListenerGoGet();
    // The scale target is the normal size, so on a panel already at that size nothing moves and
    // the tween serves as a timer. It keeps the pressed mark visible for a moment before OnClosed
    // hides the panel.
    Engine::Tweens::Scale(rectTransform(), {1, 1, 1}, 0.25f)
        .OnComplete(Engine::Delegate<void()>::Bind(this, &UI_CanGo::OnClosed));
}

void UI_CanGo::OnClosed() {
    gameObject()->SetActive(false);
}

void UI_CanGo::OneGoPlayer() {
    {
        // This outer scope opens before the gate so that the energy deduction and the reply record
        // belong to one unit of the store. TakeChoice opens its own scope inside it. The same
        // pattern is used by the other choices that need no video.
        Engine::KeyValueStore::Scope scope(FenAllData::Store());
        if (IFCanGoOne()) TakeChoice(0, TmpGoseeOne.Get(), -1);
    }
    // Sent whether or not the gate let the choice through, so it counts taps and not recorded
    // replies. The ids are 1 and 2, one higher than the choice numbers 0 and 1.
    Track("gt_item_select", "{\"lev\":" + Chapter() + ",\"get_item1_id\":1,}");
}

void UI_CanGo::TwoCanGoPlayer() {
    {
        Engine::KeyValueStore::Scope scope(FenAllData::Store());
        if (IFCanGoOne()) TakeChoice(1, TmpGoseeTwo.Get(), -1);
    }
    Track("gt_item_select", "{\"lev\":" + Chapter() + ",\"get_item1_id\":2,}");
}

void UI_CanGo::OneGoPlayerToTuPian() {
    {
        Engine::KeyValueStore::Scope scope(FenAllData::Store());
        if (IFCanGoOne()) TakeChoice(0, TmpGoseeOneToTuPian.Get(), -1);
    }
    Track("gt_item_select", "{\"lev\":" + Chapter() + ",\"get_item1_id\":1,}");
}

void UI_CanGo::TwoCanGoPlayerToTuPian() {
    {
        Engine::KeyValueStore::Scope scope(FenAllData::Store());
        if (IFCanGoOne()) TakeChoice(1, TmpGoseeTwoToTuPian.Get(), -1);
    }
    Track("gt_item_select", "{\"lev\":" + Chapter() + ",\"get_item1_id\":2,}");
}

void UI_CanGo::PlayVideo(void (UI_CanGo::*continuation)(), const std::string& label,
                         const std::string& position, bool revive, bool toast) {
    OutWaiManager* gateway = OutWaiManager::ins;
    // A video can be played when a gateway exists and its tmpbool is set; otherwise the code below
    // the branch undoes the charge.
    const bool ready = gateway && gateway->tmpbool;
    OrinBasic::XDebug::Log(std::string("11111111111111111111111111111111") +
                           (ready ? "True" : "False"));
    if (ready) {
        Track("gt_ad_button_click", "{\"lev\":" + Chapter() +
                                        ",\"ad_type\":\"激励视频\",\"ad_position_type\":\"" +
                                        position + "\"}");
        if (revive) Track("gt_revive", "{\"lev\":" + Chapter() + ",}");
        // The call hands over the continuation, and the choice is not taken yet. Until the
        // continuation runs, the charge stays held in charged_, and the panel stays open with its
        // buttons active.
        gateway->CanGoPlayer(Engine::Delegate<void()>::Bind(this, continuation), label);
        return;
    }
    // No video means no reply, so energy taken by the gate in this tap goes back first. For a
    // chapter that already has replies nothing was held, and this does nothing.
    AddDIan();
    if (toast && UICanGoShowGuangGao::ins) UICanGoShowGuangGao::ins->CanGoShow();
    // Requests a video now, so that a later tap may find one ready.
    if (gateway) gateway->CanAddLoadAD();
}

void UI_CanGo::OneGoAddPlayer() {
    // Character 1's friend request skips both the energy gate and the video, and is accepted at
    // once with the same event as the gated path.
    if (AiID() == 1) {
        TakeChoice(0, TmpGoseeOneToAddPlayer.Get(), EventConst::tmpCanGoAddPlayer);
        // Turns the video mark back on after CanGoShowNew may have hidden it. CanGo(mode) does not
        // touch this mark, so it would otherwise stay hidden for later friend requests.
        SetShown(CanGoShowMyImageToGuangGao, true);
    } else if (IFCanGoOne()) {
        PlayVideo(&UI_CanGo::CanSeeGuangGuao, "加好友", "点击_加好友", false, true);
    }
    Track("gt_item_select", "{\"lev\":" + Chapter() + ",\"get_item1_id\":1,}");
}

void UI_CanGo::TwoCanGoAddPlayer() {
    Track("gt_item_select", "{\"lev\":" + Chapter() + ",\"get_item1_id\":2,}");
    // Declining needs the energy gate but no video, and it dispatches a different event from
    // accepting.
    Engine::KeyValueStore::Scope scope(FenAllData::Store());
    if (IFCanGoOne()) TakeChoice(1, TmpGoseeTwoToAddPlayer.Get(), EventConst::tmpCanGoAddNoPlayer);
}

void UI_CanGo::OneGoPlayerTohuizhi() {
    Track("gt_item_select", "{\"lev\":" + Chapter() + ",\"get_item1_id\":1,}");
    if (IFCanGoOne()) {
        // The cast picks the CanGo without arguments, which takes choice 0. The overload with an
        // int selects a panel mode instead.
        PlayVideo(static_cast<void (UI_CanGo::*)()>(&UI_CanGo::CanGo), "回指", "点击_回指", true,
                  false);
    }
}

void UI_CanGo::TwoCanGoPlayerTohuizhi() {
    Track("gt_item_select", "{\"lev\":" + Chapter() + ",\"get_item1_id\":2,}");
    Engine::KeyValueStore::Scope scope(FenAllData::Store());
    if (IFCanGoOne()) TakeChoice(1, TmpGoseeTwoToTuPian.Get(), -1);
}

void UI_CanGo::OneTextTeToGoPlay() {
    // An already unlocked picture goes straight to the continuation, with no energy check, video
    // or selection event.
    if (FenAllData::ShowAgainImageToAI(AiID(), ImageID) == 1) {
        CanGoNextShow();
        return;
    }
    Track("gt_item_select", "{\"lev\":" + Chapter() + ",\"get_item1_id\":1,}");
    if (IFCanGoOne())
        PlayVideo(&UI_CanGo::CanGoNextShow, "特殊图片回复", "点击_特殊回复图片", true, true);
}

void UI_CanGo::TwoTeToPlayer() {
    {
        Engine::KeyValueStore::Scope scope(FenAllData::Store());
        if (IFCanGoOne()) TakeChoice(1, nullptr, -1);
    }
    Track("gt_item_select", "{\"lev\":" + Chapter() + ",\"get_item1_id\":2,}");
}

// ---- Video continuations ----

void UI_CanGo::VideoContinuationDone(void (UI_CanGo::*method)()) {
    // Takes the finished continuation off the gateway's list, so that a later video does not run
    // it again and record another reply. The delegate is rebuilt from this object and the method,
    // so callers must pass the same method that PlayVideo was given.
    if (OutWaiManager::ins)
        OutWaiManager::ins->tmpGoPlaye.Remove(Engine::Delegate<void()>::Bind(this, method));
}

void UI_CanGo::CanSeeGuangGuao() {
    TakeChoice(0, TmpGoseeOneToAddPlayer.Get(), EventConst::tmpCanGoAddPlayer);
    SetShown(CanGoShowMyImageToGuangGao, true);
    // The map is looked up in the panel's world and may be absent; the friend request is accepted
    // either way.
    if (auto* map = UI_FuJinImageFather::Find(gameObject()->world())) map->CanShowAddChangeMap();
    VideoContinuationDone(&UI_CanGo::CanSeeGuangGuao);
}

void UI_CanGo::CanGo() {
    TakeChoice(0, TmpGoseeOneToTuPian.Get(), -1);
    VideoContinuationDone(static_cast<void (UI_CanGo::*)()>(&UI_CanGo::CanGo));
}

void UI_CanGo::CanGoNextShow() {
    OrinBasic::XDebug::Log(std::to_string(ImageID));
    {
        // Joins the picture unlock and the reply record in one unit of the store, so that neither
        // is kept without the other.
        Engine::KeyValueStore::Scope scope(FenAllData::Store());
        const std::string position = "(" + std::to_string(tmpLeves) + ", " +
                                     std::to_string(tmpLevesGoGuanka) + ", " +
                                     std::to_string(tmpLevesGoDuiYingHuiFu) + ")";
        // A picture outside the character's set is not marked as unlocked, but choice 0 is still
        // taken, so a bad ImageID does not block the conversation.
        if (ConversationWidgets::ImageInSet(gameMain, AiID(), ImageID, "UI_CanGo", position))
            FenAllData::ChangeAgainImageToAI(AiID(), ImageID, 1);
        TakeChoice(0, nullptr, -1);
    }
    VideoContinuationDone(&UI_CanGo::CanGoNextShow);
}
