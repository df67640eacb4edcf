#pragma once
// The conversation screen of one character: a phone chat view with a title bar (name, energy
// bar and read-out, back arrow), the transcript column of bubbles, the bottom area and the reply
// choice panel. The screen runs the character's script on its own, also while it waits
// off-screen: it rebuilds the transcript from the saved position when it starts, delivers the
// character's nodes (bubbles type and appear with the story's timings), offers the node's
// replies through the panel, posts the player's bubble, and moves from chapter to chapter.
//
// The code is split over three files by concern:
//   UI_SpeakToPlay.cpp          start, restore, chapters, jumps, back navigation, energy read-out
//   UI_SpeakToPlayDelivery.cpp  the character's side: AddSpeakLoadingToAis and its members
//   UI_SpeakToPlayReplies.cpp   the player's side: offering, posting, restoring, column growth
//
// Widgets come from the template Define::UIToSpeak. The hub's messages-list item creates the
// screen (OpenConversationScreen) and sets `tmpAllData`, `tmpCeshiMain` and `tmpMyButton` before
// the first frame; the screen starts on the next frame.
//
// Content errors (a position outside the script, a sequence digit without a line or picture, a
// go-to target outside the chapter, a saved position that does not parse) get one log line naming
// the character, the position and the field; the node is treated as one that offers nothing, so
// the conversation waits instead of failing.
//
// Trace events: `deliver` for every node delivery, `reply` for every posted or restored player
// reply, `jump` when another character moves this script, `story_end` when the story is over,
// (the chapter end panel and the title card write their own `panel` events).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/conversation/TranscriptWindow.h"
#include "game/core/PlayerNumberConfig.h"
#include "game/core/UImain.h"
#include "game/social/UI_PanelToShowWin.h"

class UI_ToAi;
class UI_ToAiTuPian;
class UI_ToAiTuPianTe;
class UI_ToAiHaoYou;
class UI_ToPlayer;
class UI_CanGo;
class UIButtonToGo;
class ceshisMain;
struct SpeakAiAndPlayer;

class UI_SpeakToPlay : public UImain, public Engine::IGuiEventHandler {
public:
    static constexpr const char* kWaitingHint = "等待对方的消息…";
    static constexpr const char* kStoryOverHint = "故事已经结束";

    UI_SpeakToPlay() = default;
    std::string_view TypeName() const override { return "UI_SpeakToPlay"; }

    // ---- Fields, in declaration order ----
    Engine::Ref<Engine::Text> CanGoAgain;         // end-of-story label
    Engine::Ref<Engine::Image> GetThisCanShow;    // shown at a breakpoint of the first section
    int TextSpeakOneHangJu = 50;                  // extra bubble height per line break
    Engine::Ref<Engine::Image> toTeShuHuiFu;      // large view of a special picture
    Engine::Ref<Engine::Image> tmpHandsToLook;    // guide hand inside the conversation
    Engine::Ref<Engine::Image> tmpSeeDian;        // energy bar (filled)
    Engine::Ref<Engine::Text> ChangeDian;         // energy read-out "NN%"
    Engine::Ref<Engine::Image> tmpUp;             // title bar
    Engine::Ref<Engine::Image> IteamSpeakFater;   // transcript column (vertical layout)
    Engine::Ref<Engine::Text> PlayerOne;          // title: the character's name
    Engine::Ref<Engine::Image> tmpCanGo;          // reply choice panel; carries UI_CanGo
    Engine::Ref<Engine::Button> GoBack;           // back to the hub
    Engine::Ref<Engine::ScrollRect> tmpCanGoss;   // scrolls the transcript
    Engine::Ref<Engine::Image> CanShowDownImage;  // bottom area
    // The input bar's line: what the player waits for (the character's message, the next
    // chapter with a countdown, or nothing, once the story is over).
    Engine::Ref<Engine::Text> InputHint;
    // The character's hub list item: the screen writes its preview line `DownShow`, unread
    // number `Number` and badge `tmpToShow`. Null: nothing is written.
    Engine::Ref<UIButtonToGo> tmpMyButton;
    // The character's script; set by the hub list item. Null: the screen does nothing.
    const PlayerNumberConfig* tmpAllData = nullptr;
    Engine::Ref<ceshisMain> tmpCeshiMain;  // the hub
    Engine::Ref<Engine::Canvas> tmp;       // root canvas (the object tagged "Canvas")
    float tmpY = 0;                        // height of the root canvas
    std::string tmpOne;                    // position string read at start
    float tmpFatherHig = 0;                // running height of the transcript content
    int tmpOneGoPlayer = 0;                // not read by the game
    int tmpLeves = 0;                      // current chapter index
    int tmpNumberToAllIteam = 0;           // running bubble number
    int tmpNumberToAllIteamTwo = 0;        // delivery counter (live bubbles)
    int tmpDianNumber = 0;                 // energy value last shown
    std::map<int, Engine::Ref<Engine::Image>> tmpAllIteam;  // bubbles by bubble number
    Engine::Ref<UI_ToAi> tmpCanGoShowToNext;  // hand-over bubble of a multi-line delivery
    bool ShowMeToO = false;                   // the screen is in front
    Engine::Ref<Engine::GameObject> tmpButtonxinxissss;    // carries the chapter title card
    Engine::Ref<Engine::GameObject> tmpButtonxinxissss2;   // not read by the game
    Engine::Ref<UI_PanelToShowWin> tmpQsButtonxinxissss2;  // the chapter end panel
    Engine::Vector2 firstTouch;
    Engine::Vector2 secondTouch;
    // A position string to rebuild from instead of the saved one (set before the screen starts,
    // by a content reload whose saved position no longer exists); empty: the saved one.
    std::string restoreFrom;

    // ---- Runner ----
    void LoadMyData();
    std::string EstimateMyAiGo();
    void LoadUpAddInIteamToShow(const std::vector<std::string>& all);
    void CanGoNext(int ID, int tmpLeves, int TMpOne, int tmpTwo, int tmp0);
    void NextToPlay();
    void CanShow();
    // `from` is the character whose reply moves this script (0 when unknown); it only goes into
    // the `jump` trace event.
    void GoMySpeakGoing(int ID, int tmpleve, int SpeakGo, int CanGoSPeak, int from = 0);
    // The script is in chapter `chapter`: the screen runs it (also before its first reply, which
    // is when the saved position moves there), or the saved position names it. A jump there
    // does nothing.
    bool InChapter(int chapter) const;
    void GoBickPlayer();
    void GoBacks();
    void OnPlayerText(Engine::Text* tmpOne, const std::string& CanSpeakShow);
    void OnGUI(const Engine::GuiEvent& event) override;

    // ---- Character delivery ----
    // Delivers one node. `PlayerSpeak` is the player's reply that led here ("" for none);
    // `KeyToPlayeOrQuick` 0 = live, anything else = instant restore.
    void AddSpeakLoadingToAis(int tmpleves, int tmpLevesGoGuanka, int lIAOTIANneiROng,
                              const std::string& PlayerSpeak, int KeyToPlayeOrQuick);
    void QuickLoadAiToShow(int tmpLeves, int tmpLevesGoGuanka, int lIAOTIANneiROng,
                           const std::string& PlayerSpeak);
    void AddSpeakOneToFaterAI(int tmpLeves, int tmpLevesGoGuanka, int lIAOTIANneiROng,
                              const std::string& PlayerSpeak);
    void QuickLoadAiToShowWuHuifu(int tmpLeves, int tmpLevesGoGuanka, int lIAOTIANneiROng,
                                  const std::string& PlayerSpeak);
    void AddSpeakOneToFaterAIWuHuiFu(int tmpLeves, int tmpLevesGoGuanka, int lIAOTIANneiROng,
                                     const std::string& PlayerSpeak);
    void QuickLoadAiToShowTuPian(int tmpLeves, int tmpLevesGoGuanka, int lIAOTIANneiROng,
                                 const std::string& PlayerSpeak);
    void AddSpeakOneToFaterAITuPianHuiFu(int tmpLeves, int tmpLevesGoGuanka, int lIAOTIANneiROng,
                                         const std::string& PlayerSpeak);
    void QuickLoadAiToShowhuizhi(int tmpLeves, int tmpLevesGoGuanka, int lIAOTIANneiROng,
                                 const std::string& PlayerSpeak);
    void AddSpeakOneToFaterAIhuizhi(int tmpLeves, int tmpLevesGoGuanka, int lIAOTIANneiROng,
                                    const std::string& PlayerSpeak);
    void QuickLoadAiToShowQiangZhiHuiFu(int tmpLeves, int tmpLevesGoGuanka, int lIAOTIANneiROng,
                                        const std::string& PlayerSpeak);
    void AddSpeakOneToFaterAIQiangZhiHuiFu(int tmpLeves, int tmpLevesGoGuanka, int lIAOTIANneiROng,
                                           const std::string& PlayerSpeak);
    void QuickLoadAiToShowTiXing(int tmpLeves, int tmpLevesGoGuanka, int lIAOTIANneiROng,
                                 const std::string& PlayerSpeak);
    void AddSpeakOneToFaterAItixing(int tmpLeves, int tmpLevesGoGuanka, int lIAOTIANneiROng,
                                    const std::string& PlayerSpeak);
    void QuickLoadAiToShowTuPianTe(int tmpLeves, int tmpLevesGoGuanka, int lIAOTIANneiROng,
                                   const std::string& PlayerSpeak);
    void AddSpeakOneToFaterAITuPianHuiFuTe(int tmpLeves, int tmpLevesGoGuanka, int lIAOTIANneiROng,
                                           const std::string& PlayerSpeak);
    void QuickLoadAiToShowJiaHaoYou(int tmpLeves, int tmpLevesGoGuanka, int lIAOTIANneiROng,
                                    const std::string& PlayerSpeak);
    void AddSpeakOneToFaterAIJiaHaoyou(int tmpLeves, int tmpLevesGoGuanka, int lIAOTIANneiROng,
                                       const std::string& PlayerSpeak);

    // ---- Player replies ----
    // Offers the node's replies; the calling bubble is passed in the slot of its class.
    void CanGoOutPlayer(UI_ToAi* tmpToAi, UI_ToAiTuPian* tmpToAiTuPian,
                        UI_ToAiHaoYou* tmpToAiHaoYou, UI_ToAiTuPianTe* tmpToAiTuPianTe);
    // Posts the chosen reply (from the panel's choice handlers).
    void AddSpeakLoadingToPlayerWai(int tmpleves, int TmpKey, int tmpLevesGoGuanka,
                                    int tmpLevesGoDuiYingHuiFu, Engine::Vector2 tmpOneMin,
                                    Engine::Vector2 tmpTwoMax, int One, float Two);
    // Rebuilds (true) or posts live (false) a saved reply.
    void AddSpeakLoadIngToPlayerNei(int tmpleves, int TmpKey, int tmpLevesGoGuanka,
                                    int tmpLevesGoDuiYingHuiFu, bool tmpKetToQuickOrDloaging);
    void AddSpeakOneToFaterPlayer(int tmpleves, int TmpKey, int tmpLevesGoGuanka,
                                  int tmpLevesGoDuiYingHuiFu, bool tmpBool);
    void AddSpeakOneToFaterPlayerToTuPian(int tmpleves, int TmpKey, int tmpLevesGoGuanka,
                                          int tmpLevesGoDuiYingHuiFu, bool tmpBool);
    void AddSpeakOneToFaterPlayerJiaHaoYou(int tmpleves, int TmpKey, int tmpLevesGoGuanka,
                                           int tmpLevesGoDuiYingHuiFu, bool tmpBool);
    void AddSpeakOneToFaterPlayerToqiangzhihuifu(int tmpleves, int TmpKey, int tmpLevesGoGuanka,
                                                 int tmpLevesGoDuiYingHuiFu, bool tmpBool);
    void AddSpeakOneToFaterPlayerTotixiang(int tmpleves, int TmpKey, int tmpLevesGoGuanka,
                                           int tmpLevesGoDuiYingHuiFu, bool tmpBool);
    void AddSpeakOneToFaterPlayerToHuizhi(int tmpleves, int TmpKey, int tmpLevesGoGuanka,
                                          int tmpLevesGoDuiYingHuiFu, bool tmpBool);
    void AddSpeakOneToFaterPlayerToTuPianTe(int tmpleves, int TmpKey, int tmpLevesGoGuanka,
                                            int tmpLevesGoDuiYingHuiFu, bool tmpBool);
    void QuickLoadPlayerOutToShow(int tmpleves, int TmpKey, int tmpLevesGoGuanka,
                                  int tmpLevesGoDuiYingHuiFu, bool tmpCanGO);
    void QuickLoadPlayerOutToShowToTuPian(int tmpleves, int TmpKey, int tmpLevesGoGuanka,
                                          int tmpLevesGoDuiYingHuiFu, bool tmpCanGO);
    void QuickLoadPlayerOutToShowJiaHaoYou(int tmpleves, int TmpKey, int tmpLevesGoGuanka,
                                           int tmpLevesGoDuiYingHuiFu, bool tmpCanGO);
    void QuickLoadPlayerOutToShowToqiangzhihuifu(int tmpleves, int TmpKey, int tmpLevesGoGuanka,
                                                 int tmpLevesGoDuiYingHuiFu, bool tmpCanGO);
    void QuickLoadPlayerOutToShowTotixing(int tmpleves, int TmpKey, int tmpLevesGoGuanka,
                                          int tmpLevesGoDuiYingHuiFu, bool tmpCanGO);
    void QuickLoadPlayerOutToShowToHuizhi(int tmpleves, int TmpKey, int tmpLevesGoGuanka,
                                          int tmpLevesGoDuiYingHuiFu, bool tmpCanGO);
    void QuickLoadPlayerOutToShowToTuPianTe(int tmpleves, int TmpKey, int tmpLevesGoGuanka,
                                            int tmpLevesGoDuiYingHuiFu, bool tmpCanGO);
    // Column growth after a bubble was added; `tmpCanGo` is not read.
    void CanSeeGOVoidSpeact(float tmpFatherHig, int tmpCanGo);
    // Keeps the newest message whole in view over the next frames, once the column has been laid
    // out: when its foot lies under what covers the transcript's bottom (the bottom bar, the
    // reply panel, the breakpoint note or the end label, whichever shows and reaches highest),
    // the column moves up by the difference. Called whenever a bubble is added and when the reply
    // panel shows; a scroll by the player is left alone until the next call.
    void ShowNewest();
    // Adds the replay line (Define::UIReplayMark) to the transcript: a replayed chapter's
    // messages follow the end of its earlier run, and the line shows where the replay begins.
    // Trace: {"ev":"replay_mark","ai":..,"chapter":tmpLeves}.
    void MarkReplay();

    // Writes the hub list item's preview, unread number and badge (skipped without an item).
    // The badge does not come on while the conversation is in front: the player reads the
    // message as it arrives.
    void SetPreview(const std::string& line);
    void SetUnread(int number);
    void SetBadge(bool shown);
    // The screen is in front: slid in to local x 0, where the list item, the banner and the
    // profile card put the conversation they open.
    bool InFront() const;

    // What keeps the transcript's settled messages as data while they are far out of view.
    TranscriptWindow& transcriptWindow() { return transcriptWindow_; }

    // The character id of the script, 0 without one.
    int AiID() const { return tmpAllData ? tmpAllData->AiID : 0; }

    static void Reflect(Engine::TypeBuilder<UI_SpeakToPlay>& t) {
        t.Name("UI_SpeakToPlay")
            .Base<UImain>()
            .Field("CanGoAgain", &UI_SpeakToPlay::CanGoAgain)
            .Field("GetThisCanShow", &UI_SpeakToPlay::GetThisCanShow)
            .Field("TextSpeakOneHangJu", &UI_SpeakToPlay::TextSpeakOneHangJu)
            .Field("toTeShuHuiFu", &UI_SpeakToPlay::toTeShuHuiFu)
            .Field("tmpHandsToLook", &UI_SpeakToPlay::tmpHandsToLook)
            .Field("tmpSeeDian", &UI_SpeakToPlay::tmpSeeDian)
            .Field("ChangeDian", &UI_SpeakToPlay::ChangeDian)
            .Field("tmpUp", &UI_SpeakToPlay::tmpUp)
            .Field("IteamSpeakFater", &UI_SpeakToPlay::IteamSpeakFater)
            .Field("PlayerOne", &UI_SpeakToPlay::PlayerOne)
            .Field("tmpCanGo", &UI_SpeakToPlay::tmpCanGo)
            .Field("GoBack", &UI_SpeakToPlay::GoBack)
            .Field("tmpCanGoss", &UI_SpeakToPlay::tmpCanGoss)
            .Field("CanShowDownImage", &UI_SpeakToPlay::CanShowDownImage)
            .Field("InputHint", &UI_SpeakToPlay::InputHint)
            .Field("tmpButtonxinxissss", &UI_SpeakToPlay::tmpButtonxinxissss)
            .Field("tmpButtonxinxissss2", &UI_SpeakToPlay::tmpButtonxinxissss2)
            .Field("tmpQsButtonxinxissss2", &UI_SpeakToPlay::tmpQsButtonxinxissss2);
    }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // The node at a position, or null with one log line naming the character, the position and
    // `what` (the field or caller that asked).
    const SpeakAiAndPlayer* NodeAt(int chapter, int section, int node, std::string_view what) const;
    // The friend-request node's AddAiId names a loaded profile; one log line otherwise.
    bool CardFits(int chapter, int section, int node) const;
    // The special-picture node's IDToGo is inside the character's image set; one log line
    // otherwise.
    bool ImageFits(int chapter, int section, int node, int id) const;
    // Moves the column for the newest message above the panel ("re-pin").
    void RePin(float bubbleY, float threshold);
    // One step of ShowNewest, on the rects of the last layout.
    void LiftNewest();
    // Frames in which ShowNewest still checks the newest message.
    int newestFrames_ = 0;
    void StartGuideHand();

    // The input bar's line for the state the script is in.
    std::string Hint() const;

    TranscriptWindow transcriptWindow_;
    // The text size the transcript's rows are measured for.
    float rowsTextSize_ = 1;
    // In front at the previous frame; opening the conversation clears its list item's badge.
    bool wasInFront_ = false;
    // Game time at which the next chapter is due (a chapter end was passed); negative: none.
    double nextChapterAt_ = -1;
};
