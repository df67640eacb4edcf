/*
 * Runs one character's conversation screen: it rebuilds the transcript from the save, moves the
 * script from chapter to chapter and keeps the screen's status displays current. Start clears the
 * row state and calls LoadMyData, which either begins the script or replays saved entries through
 * LoadUpAddInIteamToShow. Later, CanGoNext schedules NextToPlay for the following chapter, and
 * GoMySpeakGoing jumps to another one. These paths share tmpLeves, the current chapter, and feed
 * nodes to AddSpeakLoadingToAis. Its last argument is 1 for a restored node and 0 for one
 * delivered live. Update refreshes hint, energy, badge and text size each frame.
 */
#include "game/conversation/UI_SpeakToPlay.h"

#include <cstdlib>

#include "InformationCollection/ICMgr.h"
#include "engine/anim/TweenHandle.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "game/ads/OutWaiManager.h"
#include "game/conversation/ConversationText.h"
#include "game/core/Define.h"
#include "game/core/FenAllData.h"
#include "game/core/GameMain.h"
#include "game/core/TextSize.h"
#include "game/social/UIButtonToGo.h"
#include "game/social/UI_PanelToShowWin.h"
#include "game/social/ceshisMain.h"

using Engine::Log;
using Engine::Vector2;
using Engine::Vector3;

void UI_SpeakToPlay::Start() {
    // Row counters and the window are emptied before LoadMyData runs further down, because the
    // rebuild adds its rows to them.
    tmpNumberToAllIteam = 0;
    tmpNumberToAllIteamTwo = 0;
    tmpAllIteam = {};
    transcriptWindow_.Clear();
    // Remembers the text size the first rows are built with, so that Update reflows them only
    // after a later change.
    rowsTextSize_ = TextSize::Factor();
    // Adds a fixed 95 to the viewport height: a height of 900 gives 995, and without a viewport
    // the value is just 95.
    tmpFatherHig = (tmpUp ? tmpUp->rectTransform()->rect().height : 0) + 95;
    tmpDianNumber = FenAllData::ShowNumberToDian();
    if (ChangeDian) ChangeDian->SetText(std::to_string(tmpDianNumber) + "%");
    if (tmpSeeDian) tmpSeeDian->SetFillAmount(tmpDianNumber / 100.0f);
    // Comes after the resets and the energy display, since it may add many rows at once. The name
    // below is set even if the saved position cannot be read.
    LoadMyData();
    if (PlayerOne && tmpAllData) PlayerOne->SetText(tmpAllData->tmpAiName);
    if (GoBack)
        GoBack->onClick().AddListener(
            Engine::Delegate<void()>::Bind(this, &UI_SpeakToPlay::GoBacks));
    if (UI_PanelToShowWin* end = tmpQsButtonxinxissss2.Get()) end->tmpCeshimen = tmpCeshiMain;
}

void UI_SpeakToPlay::LoadMyData() {
    Engine::World* world = gameObject() ? gameObject()->world() : nullptr;
    Engine::GameObject* root = world ? world->FindWithTag("Canvas") : nullptr;
    tmp = root ? root->GetComponent<Engine::Canvas>() : nullptr;
    tmpY = root ? root->rectTransform()->rect().height : 0;
    if (!tmpAllData) {
        Log::Error(
            "conversation screen: no script was set (tmpAllData); the hub list item sets it "
            "before the screen starts");
        return;
    }
    tmpOne = EstimateMyAiGo();
    std::vector<std::string> all = ConversationText::Split(tmpOne, '|');
    int chapter = 0;
    // Needs a numeric chapter and at least one more field. An empty save fails here too, so a
    // character without a saved position gets this log line and no messages.
    if (all.size() < 2 || !ConversationText::ParseNumber(all[0], chapter)) {
        Log::Error("character " + std::to_string(AiID()) + ": saved position '" + tmpOne +
                   "' (PlayerInNowLeves_" + std::to_string(AiID()) +
                   ") does not read as chapter|entries; the conversation waits");
        return;
    }
    tmpLeves = chapter;
    // At chapter 0, a second field of one character is no reply entry, so the script starts live
    // at its first node: "0|0" does this. "0|1_0_0" has a longer field and is rebuilt, and a
    // position in a later chapter takes the rebuild path whatever its second field is.
    if (tmpLeves != 0 || all[1].size() != 1) {
        LoadUpAddInIteamToShow(all);
    } else {
        AddSpeakLoadingToAis(0, 0, 0, "", 0);
    }
}

std::string UI_SpeakToPlay::EstimateMyAiGo() {
    // A non-empty restoreFrom takes priority over the stored position. With neither, the result is
    // an empty string, which LoadMyData rejects.
    if (!restoreFrom.empty()) return restoreFrom;
    return FenAllData::ShowPlayerInNowLeves(AiID()).value_or("");
}

namespace {
struct Entry {
    int k = 0, s = 0, n = 0;
};
}  // namespace

// Whether `e`, saved after `before` in one chapter's entries, starts the chapter again: a reply at
// its first node after other replies, as a replay leaves it (a jump there leaves a -2 entry).
static bool StartsAgain(const Entry& before, const Entry& e) {
    // Example: 0_2_1 followed by 1_0_0 is a restart and gets a replay mark. -2_0_0 followed by
    // 1_0_0 is not, because the jump itself led to the first node. Entries with a negative choice
    // never count as a restart.
    return e.s == 0 && e.n == 0 && e.k >= 0 && before.k != -2;
}

// Reads the reply entries all[first..]; false (one log line) when one does not read as
// choice_section_node.
static bool ReadEntries(int ai, const std::vector<std::string>& parts, size_t first,
                        std::string_view where, std::vector<Entry>& out) {
    for (size_t i = first; i < parts.size(); ++i) {
        std::vector<std::string> f = ConversationText::Split(parts[i], '_');
        Entry e;
        // Exactly three numeric fields are required: "1_0_3" reads as choice 1, section 0, node 3,
        // and "-2_1_0" as a jump to section 1, node 0. Both callers stop on false, so one bad
        // entry keeps its whole list from being shown.
        if (f.size() != 3 || !ConversationText::ParseNumber(f[0], e.k) ||
            !ConversationText::ParseNumber(f[1], e.s) ||
            !ConversationText::ParseNumber(f[2], e.n)) {
            Log::Error("character " + std::to_string(ai) + ": saved reply entry '" + parts[i] +
                       "' in " + std::string(where) +
                       " does not read as choice_section_node; the conversation waits there");
            return false;
        }
        out.push_back(e);
    }
    return true;
}

void UI_SpeakToPlay::LoadUpAddInIteamToShow(const std::vector<std::string>& all) {
    if (all.empty()) return;
    int C = 0;
    if (!ConversationText::ParseNumber(all[0], C)) return;
    const int ai = AiID();

    // Saved replies of the rebuild still to come after the one being rebuilt: the window makes
    // the older rows of a long rebuild data from the start.
    size_t toRebuild = 0;
    bool currentCounted = false;
    // Called once before each entry, so three entries report 2, 1 and 0. The test against zero
    // keeps the unsigned counter from wrapping around.
    auto rebuilding = [&] { transcriptWindow_.SetRebuildLeft(toRebuild > 0 ? --toRebuild : 0); };
    // The current chapter's entries, all[1] to the last. Every entry but the last is restored
    // instantly with its reply; the last one decides how the script goes on. A last jump entry
    // (-2) is delivered live whichever way the restore reached it (after a reply list of the
    // previous chapter or not), so that the jumped-to script goes on instead of waiting with
    // nothing offered.
    auto rebuildCurrent = [&] {
        std::vector<Entry> current;
        if (!ReadEntries(ai, all, 1, "the position string", current)) return;
        // Skipped when the caller already added these entries to the total together with the
        // previous chapter's; counting them twice would make the window expect rows that never
        // come.
        if (!currentCounted) toRebuild += current.size();
        for (size_t i = 0; i < current.size(); ++i) {
            const Entry& e = current[i];
            rebuilding();
            bool last = i + 1 == current.size();
            if (i > 0 && StartsAgain(current[i - 1], e)) MarkReplay();
            if (!last) {
                // An answered node takes two calls: first the character's messages, then the
                // player's chosen reply. Swapping them would put the reply above the message it
                // answers.
                AddSpeakLoadingToAis(C, e.s, e.n, "", 1);
                AddSpeakLoadIngToPlayerNei(C, e.k, e.s, e.n, true);
                continue;
            }
            if (e.k == -1) {
                AddSpeakLoadingToAis(C, e.s, e.n, "", 1);
                std::optional<std::string> next = FenAllData::ShowMyEveryLevesData(ai, C + 1);
                // -1 as the last entry marks a chapter that was played to its end. A stored but
                // empty list for the next chapter means it is open with no reply yet, so it starts
                // live. No stored list is treated as the end of the story. A list that already has
                // replies leads to no further step here.
                if (next && next->empty()) {
                    tmpLeves += 1;
                    AddSpeakLoadingToAis(C + 1, 0, 0, "", 0);
                } else if (!next) {
                    if (CanGoAgain) CanGoAgain->gameObject()->SetActive(true);
                    SetBadge(false);
                    Log::Error("此玩家聊天内容进行完毕");
                    Engine::Trace::Emit("story_end", {{"ai", ai}});
                }
            } else if (e.k == -2) {
                // The jump entry comes from GoMySpeakGoing and holds no reply, so the node is
                // delivered but no player message follows.
                AddSpeakLoadingToAis(C, e.s, e.n, "", 0);
            } else {
                AddSpeakLoadingToAis(C, e.s, e.n, "", 1);
                // Passes false where the earlier entries pass true, because this is the reply
                // after which the script has to continue.
                AddSpeakLoadIngToPlayerNei(C, e.k, e.s, e.n, false);
            }
        }
    };

    // Whichever way the rebuild ends, what is delivered after it is not rebuilt.
    struct RebuildEnds {
        TranscriptWindow& window;
        ~RebuildEnds() { window.SetRebuildLeft(TranscriptWindow::kNotRebuilding); }
    } rebuildEnds{transcriptWindow_};
    // Chapter 0 has no predecessor, so its entries are rebuilt without looking for a previous
    // reply list.
    if (C == 0) {
        rebuildCurrent();
        return;
    }
    // At most one earlier chapter is rebuilt: a position in chapter 5 brings back chapters 4 and
    // 5, and the older ones are left out of the transcript.
    std::optional<std::string> P = FenAllData::ShowMyEveryLevesData(ai, C - 1);
    std::optional<std::string> own = FenAllData::ShowMyEveryLevesData(ai, C);
    // False in one case: the chapter's list exists and is empty, meaning it was opened but not
    // answered. A missing list still counts as not empty, so the entries in the position string
    // are used.
    bool ownNotEmpty = !own || !own->empty();
    if (P && !P->empty()) {
        std::vector<Entry> previous;
        if (!ReadEntries(ai, ConversationText::Split(*P, '|'), 0,
                         "the reply list of chapter " + std::to_string(C - 1), previous))
            return;
        // The current chapter's entries (the position string's after its chapter) come after
        // these when they are rebuilt too.
        toRebuild = previous.size();
        // The position string holds the chapter first and then its entries, hence the minus one.
        // With four previous replies and "3|0_0_0|1_0_2" the total is 4 + 2 = 6, and the countdown
        // runs from 5 to 0 across both chapters.
        if (ownNotEmpty) {
            toRebuild += all.size() - 1;
            currentCounted = true;
        }
        for (size_t i = 0; i < previous.size(); ++i) {
            const Entry& e = previous[i];
            rebuilding();
            if (i > 0 && StartsAgain(previous[i - 1], e)) MarkReplay();
            if (e.k == -1) {
                AddSpeakLoadingToAis(C - 1, e.s, e.n, "", 1);
            } else if (e.k == -2) {
                AddSpeakLoadingToAis(C - 1, e.s, e.n, "", 0);
            } else {
                AddSpeakLoadingToAis(C - 1, e.s, e.n, "", 1);
                AddSpeakLoadIngToPlayerNei(C - 1, e.k, e.s, e.n, true);
            }
        }
        if (ownNotEmpty) {
            rebuildCurrent();
            return;
        }
    } else if (ownNotEmpty) {
        rebuildCurrent();
        return;
    }
    // Reached when the current chapter has an empty reply list, with or without a previous chapter
    // shown above: it begins live at its first node.
    AddSpeakLoadingToAis(C, 0, 0, "", 0);
}

void UI_SpeakToPlay::CanGoNext(int ID, int tmpLeves_, int TMpOne, int tmpTwo, int tmp0) {
    // The finished chapter is saved before the wait starts, so closing the game during the delay
    // does not lose it.
    FenAllData::UpdateMyLevels(ID, tmpLeves_, TMpOne, tmpTwo, tmp0);
    float delay = 0;
    // The delay is the one of the chapter whose end was passed, as the end panel names it.
    if (const GoLevelsNumber* chapter = tmpAllData ? tmpAllData->Chapter(tmpLeves_) : nullptr)
        delay = chapter->timeToNext;
    else
        Log::Error("character " + std::to_string(AiID()) + ": chapter " +
                   std::to_string(tmpLeves_) +
                   " is outside the script (timeToNext); the next chapter follows at once");
    // Stores the due time and not the remaining time, so Hint can work out the countdown each
    // frame. With time 100 and a delay of 30 this holds 130, and at time 110 the hint shows 20.
    nextChapterAt_ = Engine::Time::time() + delay;
    Invoke("NextToPlay", delay, [this] { NextToPlay(); });
}

void UI_SpeakToPlay::NextToPlay() {
    // A negative value means no chapter is pending. It is reset first, so that the hint stops
    // counting down whichever way this method ends.
    nextChapterAt_ = -1;
    if (FenAllData::ShowChaPingStatick() == 1) CanShow();
    tmpLeves += 1;
    const int ai = AiID();
    auto* ic = gameMain ? gameMain->ICMgr : nullptr;
    // The chapter was already advanced, so with five chapters (0 to 4) leaving chapter 4 gives 5
    // and ends the story. tmpLeves stays at 5, which Hint also reads as the end.
    if (!tmpAllData || tmpLeves > tmpAllData->ChapterCount() - 1) {
        if (ic)
            ic->SendEvent("gameover_" + std::to_string(ai),
                          InformationCollection::IcSdkEnum::Umeng);
        SetBadge(false);
        if (CanGoAgain) CanGoAgain->gameObject()->SetActive(true);
        Log::Info("此玩家进行完了所有的游戏");
        Engine::Trace::Emit("story_end", {{"ai", ai}});
        return;
    }
    // In this event `lev` carries the character and `play_id` the chapter, unlike the reply
    // panel's events, where `lev` is the chapter.
    if (OutWaiManager::ins)
        OutWaiManager::ins->CanGoAddDaDian(
            "gt_start_play",
            "{\"lev\":" + std::to_string(ai) + ",\"play_id\":" + std::to_string(tmpLeves) + ",}");
    if (ic)
        ic->SendEvent("GameStart_level_" + std::to_string(ai) + "_" + std::to_string(tmpLeves),
                      InformationCollection::IcSdkEnum::Umeng);
    if (OutWaiManager::ins) OutWaiManager::ins->CanGoAddDaDian("score", "{}");
    Log::Info(std::to_string(tmpLeves) + "Next");
    AddSpeakLoadingToAis(tmpLeves, 0, 0, "", 0);
}

void UI_SpeakToPlay::CanShow() {
    Log::Info("222222222222222222222222222222222222调用插屏");
    // Missing timing data counts as 0, so both values become 0 without gameMain and the time
    // condition below passes. The advert still needs a gateway with tmpBoolTwo set.
    float playtime = gameMain && gameMain->tmpMETime ? gameMain->tmpMETime->Playtime : 0;
    float played = gameMain ? gameMain->tmpOneTimeToPlay : 0;
    if (played >= playtime && OutWaiManager::ins && OutWaiManager::ins->tmpBoolTwo) {
        Log::Info("222222222222222222222222222222222222展示插屏");
        OutWaiManager::ins->CanGoPlayerToQuan();
    }
}

bool UI_SpeakToPlay::InChapter(int chapter) const {
    // The chapter in memory is checked first; the saved position is read when that differs. An
    // unreadable position counts as being elsewhere.
    if (chapter == tmpLeves) return true;
    std::string position = FenAllData::ShowPlayerInNowLeves(AiID()).value_or("");
    std::vector<std::string> parts = ConversationText::Split(position, '|');
    int saved = 0;
    return !parts.empty() && ConversationText::ParseNumber(parts[0], saved) && saved == chapter;
}

void UI_SpeakToPlay::GoMySpeakGoing(int ID, int tmpleve, int SpeakGo, int CanGoSPeak, int from) {
    // A jump into the chapter the conversation is already in is ignored, so the same jump arriving
    // twice does not deliver its node again.
    if (InChapter(tmpleve)) return;
    tmpLeves = tmpleve;
    // The choices on offer belong to the chapter the script leaves: a tap on them would record a
    // reply there and move the save back. The jumped-to node offers its own when it hands over.
    if (tmpCanGo) tmpCanGo->gameObject()->SetActive(false);
    Engine::Trace::Emit("jump", {{"ai", AiID()},
                                 {"from", from},
                                 {"chapter", tmpleve},
                                 {"section", SpeakGo},
                                 {"node", CanGoSPeak}});
    AddSpeakLoadingToAis(tmpleve, SpeakGo, CanGoSPeak, "", 0);
    // Replaces the saved position with a lone jump entry: chapter 3, section 1, node 0 gives
    // "3|-2_1_0". A restart reads -2 as the last entry and delivers that node live again.
    FenAllData::UpdatePlayerInNowLeves(ID, std::to_string(tmpleve) + "|" + "-2" + "_" +
                                               std::to_string(SpeakGo) + "_" +
                                               std::to_string(CanGoSPeak));
}

void UI_SpeakToPlay::GoBickPlayer() {
    // Restarts the current chapter from its first node. Neither the chapter number nor the save is
    // changed here.
    AddSpeakLoadingToAis(tmpLeves, 0, 0, "", 0);
}

void UI_SpeakToPlay::GoBacks() {
    FenAllData::ChangeHandDoing(AiID(), 2);
    if (tmpHandsToLook) tmpHandsToLook->gameObject()->SetActive(false);
    if (ceshisMain* hub = tmpCeshiMain.Get()) {
        // The screen may be gone by the time the tween completes, so the callback holds a Ref and
        // checks it again before moving anything. The hub is put in place first, so it is already
        // there when this screen slides off to the right.
        Engine::Ref<UI_SpeakToPlay> self(this);
        Engine::Tweens::LocalMove(hub->rectTransform(), {0, 0, 0}, 0.01f)
            .OnComplete(Engine::Delegate<void()>([self] {
                if (UI_SpeakToPlay* screen = self.Get())
                    Engine::Tweens::LocalMove(screen->rectTransform(), {773, 0, 0}, 0.5f);
            }));
    } else {
        Engine::Tweens::LocalMove(rectTransform(), {773, 0, 0}, 0.5f);
    }
    // Cleared at once and not when the slide ends, so for the next half second the flag is already
    // false while the screen is still partly visible.
    ShowMeToO = false;
}

void UI_SpeakToPlay::OnPlayerText(Engine::Text* label, const std::string& CanSpeakShow) {
    if (!label) return;
    // Long replies get the smaller font: 12 UTF-16 units still use 45, and 13 use 36. Many emoji
    // count as two units or more.
    label->SetFontSize(ConversationText::Utf16Length(CanSpeakShow) > 12 ? 36 : 45);
}

void UI_SpeakToPlay::Update() {
    // Opening the conversation shows what the badge announced: it goes, with its number.
    const bool front = InFront();
    // Acts on the change from hidden to front and not on every frame in front; wasInFront_ holds
    // the state of the previous frame.
    if (front && !wasInFront_) {
        SetBadge(false);
        SetUnread(0);
    }
    wasInFront_ = front;
    if (InputHint) {
        const std::string hint = Hint();
        if (InputHint->text() != hint) InputHint->SetText(hint);
    }
    // The lift is repeated once per frame until the counter runs out, so a single call is not
    // relied on.
    if (newestFrames_ > 0) {
        --newestFrames_;
        LiftNewest();
    }
    if (const float textSize = TextSize::Factor(); textSize != rowsTextSize_) {
        rowsTextSize_ = textSize;
        transcriptWindow_.Reflow(*this);
    }
    transcriptWindow_.Update(*this);
    int energy = FenAllData::ShowNumberToDian();
    // Everything below runs just on frames where the energy changed. Work needed every frame has
    // to go above this line.
    if (energy == tmpDianNumber) return;
    if (ChangeDian) ChangeDian->SetText(std::to_string(energy) + "%");
    if (tmpSeeDian) {
        tmpSeeDian->SetFillAmount(energy / 100.0f);
        // Red starts strictly below 0.2: energy 19 is shown red, 20 white. The value is read back
        // from the image after it was set.
        tmpSeeDian->SetColor(tmpSeeDian->fillAmount() < 0.2f ? Engine::Color(1, 0, 0, 1)
                                                             : Engine::Color::White());
    }
    tmpDianNumber = energy;
}

void UI_SpeakToPlay::OnGUI(const Engine::GuiEvent& event) {
    // A press starts a new gesture: both points move to it, so the point where the last drag
    // ended (a scroll of the transcript, say) cannot turn the press itself into a swipe. Only
    // drags are compared.
    if (event.type == Engine::GuiEventType::MouseDown) {
        firstTouch = secondTouch = event.canvasPosition;
        return;
    }
    if (event.type != Engine::GuiEventType::MouseDrag) return;
    secondTouch = event.canvasPosition;
    // Compares neighbouring drag events, not the whole gesture: from (100, 200) to (112, 203) is a
    // swipe back, to (112, 210) is not. The position test ignores drags once the screen has begun
    // to slide away, so they do not trigger GoBacks again.
    if (secondTouch.x > firstTouch.x && std::abs(secondTouch.y - firstTouch.y) <= 5 &&
        rectTransform()->localPosition().x == 0) {
        Log::Info("right");
        GoBacks();
        return;
    }
    // Moves the reference point along, so the 5-unit vertical limit applies to each step and a
    // slow diagonal drag can still count as a swipe.
    firstTouch = secondTouch;
}

void UI_SpeakToPlay::OnDisable() {
    tmpNumberToAllIteam = 0;
    tmpNumberToAllIteamTwo = 0;
    tmpAllIteam.clear();
    tmpCanGoShowToNext = nullptr;
}

const SpeakAiAndPlayer* UI_SpeakToPlay::NodeAt(int chapter, int section, int node,
                                               std::string_view what) const {
    // Returns null for a missing script as well as for a position outside it, so callers have to
    // test the result before use.
    const SpeakAiAndPlayer* found = tmpAllData ? tmpAllData->Node(chapter, section, node) : nullptr;
    if (!found)
        Log::Error("character " + std::to_string(AiID()) + ": position (" +
                   std::to_string(chapter) + ", " + std::to_string(section) + ", " +
                   std::to_string(node) + ") for " + std::string(what) +
                   " is outside the script (Config/AllAi/PlayerAi_" + std::to_string(AiID()) +
                   "); the node offers nothing and the conversation waits");
    return found;
}

void UI_SpeakToPlay::SetPreview(const std::string& line) {
    if (UIButtonToGo* item = tmpMyButton.Get(); item && item->DownShow)
        item->DownShow->SetText(line);
}

void UI_SpeakToPlay::SetUnread(int number) {
    if (UIButtonToGo* item = tmpMyButton.Get(); item && item->Number)
        item->Number->SetText(std::to_string(number));
}

void UI_SpeakToPlay::SetBadge(bool shown) {
    // A badge is not raised while the player is looking at this conversation. Hiding is always let
    // through, which Update relies on when the screen comes to the front.
    if (shown && InFront()) return;
    if (UIButtonToGo* item = tmpMyButton.Get(); item && item->tmpToShow)
        item->tmpToShow->gameObject()->SetActive(shown);
}

std::string UI_SpeakToPlay::Hint() const {
    // Three signs of a finished story are joined here: no script, a chapter number past the last
    // one, or a visible CanGoAgain.
    const bool over = !tmpAllData || tmpLeves >= tmpAllData->ChapterCount() ||
                      (CanGoAgain && CanGoAgain->gameObject()->activeSelf());
    const bool lastChapter = tmpAllData && tmpLeves + 1 >= tmpAllData->ChapterCount();
    const UI_PanelToShowWin* end = tmpQsButtonxinxissss2.Get();
    const bool lastEndShown = end && end->gameObject()->activeSelf() && end->storyOver();
    // A wait that began in the last chapter leads nowhere, because NextToPlay will find no further
    // chapter. With five chapters and tmpLeves at 4, the story-over text is shown at once and not
    // a countdown.
    if (over || lastEndShown || (nextChapterAt_ >= 0 && lastChapter)) return kStoryOverHint;
    if (nextChapterAt_ >= 0)
        return ConversationText::NextChapterIn(nextChapterAt_ - Engine::Time::time());
    return kWaitingHint;
}

bool UI_SpeakToPlay::InFront() const {
    // An exact comparison: a screen still sliding, or parked at 773 by GoBacks, is not in front.
    return rectTransform()->localPosition().x == 0;
}

void UI_SpeakToPlay::StartGuideHand() {
    if (!tmpHandsToLook) return;
    tmpHandsToLook->gameObject()->SetActive(true);
    Engine::RectTransform* r = tmpHandsToLook->rectTransform();
    // Both loops last 0.8 s, so the movement and the squeeze stay in step. They repeat without
    // end; GoBacks hides the hand by deactivating its object.
    Engine::Tweens::LocalMoveY(r, -35, 0.8f).SetLoops(-1, Engine::LoopType::Restart);
    Engine::Tweens::ScaleY(r, 0.8f, 0.8f).SetLoops(-1, Engine::LoopType::Restart);
}
