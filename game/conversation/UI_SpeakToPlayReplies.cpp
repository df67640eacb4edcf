// The player's side of a dialogue step: offering the node's replies on the choice panel, posting
// the chosen reply as a player bubble, rebuilding saved replies, and growing the column.
#include <algorithm>

#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Trace.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/ads/OutWaiManager.h"
#include "game/conversation/ConversationText.h"
#include "game/conversation/ConversationWidgets.h"
#include "game/conversation/UI_CanGo.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/conversation/UI_ToAi.h"
#include "game/conversation/UI_ToAiHaoYou.h"
#include "game/conversation/UI_ToAiTuPian.h"
#include "game/conversation/UI_ToAiTuPianTe.h"
#include "game/conversation/UI_ToPlayer.h"
#include "game/core/Define.h"
#include "game/core/GameSounds.h"
#include "game/social/UI_PanelToShowWin.h"

using Engine::Log;
using Engine::Vector2;

// Offers a node's replies and posts the chosen one. A finished character bubble calls
// CanGoOutPlayer, which fills the choice panel, saves the column's placement in it, moves the
// column with RePin and shows the panel; an ending node goes to the chapter end panel instead. A
// posted or saved reply is dispatched by node kind to a generated member, and PostPlayer builds
// its bubble. The bubble counters and tmpFatherHig are shared with the character's bubbles, and
// CanSeeGOVoidSpeact fits the column after each height change made here.
static Engine::VerticalLayoutGroup* ColumnLayout(UI_SpeakToPlay& s) {
    return s.IteamSpeakFater ? s.IteamSpeakFater->GetComponent<Engine::VerticalLayoutGroup>()
                             : nullptr;
}

// A missing widget counts as height 0, so it drops out of the sums in RePin and CanSeeGOVoidSpeact
// without a test there.
static float HeightOf(const Engine::Ref<Engine::Image>& image) {
    return image ? image->rectTransform()->rect().height : 0;
}

// Reports the offer and shows the panel (it may show already, with the previous offer).
static void ShowPanel(UI_SpeakToPlay& s) {
    // TraceOffer runs after the labels have been set, so callers must fill the panel before they
    // come here. ShowNewest is outside the test because the newest bubble should be kept in view
    // even without a panel.
    if (s.tmpCanGo) {
        if (const UI_CanGo* panel = s.tmpCanGo->GetComponent<UI_CanGo>()) panel->TraceOffer();
        s.tmpCanGo->gameObject()->SetActive(true);
    }
    s.ShowNewest();
}

// Does nothing while there is no OutWaiManager instance, so callers need not check. `data` is
// passed on as it is and has to be complete JSON text already.
static void Track(const std::string& event, const std::string& data) {
    if (OutWaiManager::ins) OutWaiManager::ins->CanGoAddDaDian(event, data);
}

// Expects one of the four pointers to be set, the bubble that has finished. If several were set
// the first in parameter order would win; with none the call ends without an offer. The node's
// kind then decides which labels, panel mode and threshold are used.
void UI_SpeakToPlay::CanGoOutPlayer(UI_ToAi* tmpToAi, UI_ToAiTuPian* tmpToAiTuPian,
                                    UI_ToAiHaoYou* tmpToAiHaoYou,
                                    UI_ToAiTuPianTe* tmpToAiTuPianTe) {
    UI_CanGo* panel = tmpCanGo ? tmpCanGo->GetComponent<UI_CanGo>() : nullptr;
    if (!panel) {
        Log::Error("conversation screen: `tmpCanGo` carries no UI_CanGo (template " +
                   std::string(Define::UIToSpeak) + "); no reply can be offered");
        return;
    }
    if (panel->TmpGoseeOne) panel->TmpGoseeOne->gameObject()->SetActive(false);
    if (panel->TmpGoseeTwo) panel->TmpGoseeTwo->gameObject()->SetActive(false);
    panel->CanGoPlayer = this;

    // The calling bubble: its mode, position and rect.
    int mode = 0, section = 0, nodeIndex = 0, chapter = 0;
    // The modes 1, 2, 3 and 9 stand for text, picture, friend card and special picture. Kinds 2
    // and 8 may replace the mode further down.
    Engine::RectTransform* bubble = nullptr;
    if (tmpToAi) {
        mode = 1;
        section = tmpToAi->tmpLevesGoGuanka;
        nodeIndex = tmpToAi->tmpLevesGoDuiYingHuiFu;
        chapter = tmpToAi->tmpLeves;
        bubble = tmpToAi->rectTransform();
    } else if (tmpToAiTuPian) {
        mode = 2;
        section = tmpToAiTuPian->tmpLevesGoGuanka;
        nodeIndex = tmpToAiTuPian->tmpLevesGoDuiYingHuiFu;
        chapter = tmpToAiTuPian->tmpLeves;
        bubble = tmpToAiTuPian->rectTransform();
    } else if (tmpToAiHaoYou) {
        mode = 3;
        section = tmpToAiHaoYou->tmpLevesGoGuanka;
        nodeIndex = tmpToAiHaoYou->tmpLevesGoDuiYingHuiFu;
        chapter = tmpToAiHaoYou->tmpLeves;
        bubble = tmpToAiHaoYou->rectTransform();
    } else if (tmpToAiTuPianTe) {
        mode = 9;
        section = tmpToAiTuPianTe->tmpLevesGoGuanka;
        nodeIndex = tmpToAiTuPianTe->tmpLevesGoDuiYingHuiFu;
        chapter = tmpToAiTuPianTe->tmpLeves;
        bubble = tmpToAiTuPianTe->rectTransform();
    } else {
        return;
    }
    // A bubble of the chapter a jump left (still typing when the jump came) hands over nothing:
    // its node is not the one the script waits at.
    if (chapter != tmpLeves) {
        Log::Info("character " + std::to_string(AiID()) + ": a bubble of chapter " +
                  std::to_string(chapter) + " handed over after the script moved to chapter " +
                  std::to_string(tmpLeves) + "; nothing is offered for it");
        return;
    }
    // The chapter test above makes tmpLeves and the bubble's chapter equal from here on, so either
    // can be used for the lookup and for the panel.
    const SpeakAiAndPlayer* node = NodeAt(tmpLeves, section, nodeIndex, "the reply offer");
    if (!node) return;
    panel->CanGo(mode);

    // Stores in the panel which node is being answered, along with the column's offsets, bottom
    // padding and spacing. It must run before RePin, which overwrites those four layout values;
    // called afterwards it would save the moved state. The padding loses its fraction in the
    // conversion to int.
    auto handOver = [&] {
        panel->tmpLevesGoGuanka = section;
        panel->tmpLevesGoDuiYingHuiFu = nodeIndex;
        panel->tmpLeves = chapter;
        if (IteamSpeakFater) {
            panel->tmpOneV2 = IteamSpeakFater->rectTransform()->offsetMin();
            panel->tmpTwoV2 = IteamSpeakFater->rectTransform()->offsetMax();
        }
        if (Engine::VerticalLayoutGroup* layout = ColumnLayout(*this)) {
            panel->Onesss = static_cast<int>(layout->padding().bottom);
            panel->Twosss = layout->spacing();
        }
    };
    // `sized` lets OnPlayerText handle the label with its new text before that text is set. Kinds
    // 2 and 8 use other label widgets and skip that step. A missing label is passed over.
    auto labels = [&](const Engine::Ref<Engine::Text>& a, const Engine::Ref<Engine::Text>& b,
                      const std::string& one, const std::string& two, bool sized) {
        if (a) {
            if (sized) OnPlayerText(a.Get(), one);
            a->SetText(one);
        }
        if (b) {
            if (sized) OnPlayerText(b.Get(), two);
            b->SetText(two);
        }
    };
    // Read before RePin changes the column, since the decision depends on where the bubble stands
    // now. The value is negative, growing downwards from the column's top.
    const float y = bubble->anchoredPosition().y;
    const std::string lev = std::to_string(tmpLeves);
    switch (static_cast<int>(node->tmpEve)) {
        case 0:
            labels(panel->One, panel->Two, node->GoOutSpr.getOutStrOne, node->GoOutSpr.getOutStrTwo,
                   true);
            break;
        case 1:
            // Kind 1 carries plain text, so another bubble type ends the offer before the panel is
            // filled or shown.
            if (!tmpToAi) return;
            labels(panel->One, panel->Two, node->GoOutStr.getOutStrOne, node->GoOutStr.getOutStrTwo,
                   true);
            break;
        case 2:
            // Replaces the mode chosen from the bubble type. The labels go to Tohuizhi and
            // TwoTohuizhi, not to One and Two, and are not sized.
            panel->CanGo(4);
            labels(panel->Tohuizhi, panel->TwoTohuizhi, node->tmpBackLinkToUi.getOutStrOne,
                   node->tmpBackLinkToUi.getOutStrTwo, false);
            handOver();
            // Half of tmpY is the threshold here and for kinds 0, 1, 3, 4 and 5: with tmpY 1600
            // the column moves once the bubble lies more than 800 down.
            RePin(y, tmpY / 2);
            ShowPanel(*this);
            Track("gt_ad_button_show", "{\"lev\":" + lev +
                                           ",\"ad_type\":\"激励视频\",\"ad_position_type\":"
                                           "\"点击_点击回指\"}");
            return;
        case 3:
            // Needs the card bubble itself. The reply texts are not set here; CanGoShowNew is
            // called after handOver, when the panel already knows its node.
            if (!tmpToAiHaoYou) return;
            handOver();
            RePin(y, tmpY / 2);
            panel->CanGoShowNew();
            ShowPanel(*this);
            Track("gt_ad_button_show", "{\"lev\":" + lev +
                                           ",\"ad_type\":\"激励视频\",\"ad_position_type\":"
                                           "\"点击_点击加好友\"}");
            return;
        case 4:
            // A forced reply can follow a text or an ordinary picture, matching the two bubble
            // types its sequence can produce. The same test guards kind 5.
            if (!tmpToAi && !tmpToAiTuPian) return;
            labels(panel->One, panel->Two, node->tmpCompelPlayerAi.getOutStrOne,
                   node->tmpCompelPlayerAi.getOutStrTwo, true);
            break;
        case 5:
            if (!tmpToAi && !tmpToAiTuPian) return;
            labels(panel->One, panel->Two, node->tmpOptionalPlayerAi.getOutStrOne,
                   node->tmpOptionalPlayerAi.getOutStrTwo, true);
            break;
        case 7: {
            // Kind 7 ends the chapter: the choice panel is not shown, and neither handOver nor
            // RePin runs. The end panel takes over with the current position.
            const NoSpeak& end = node->DontGo;
            // The screen's chapter is the one reported and handed to the end panel.
            Track("gt_end_play", "{\"lev\":" + std::to_string(AiID()) +
                                     ",\"play_id\":" + std::to_string(tmpLeves) + ",}");
            UI_PanelToShowWin* endPanel = tmpQsButtonxinxissss2.Get();
            if (!endPanel) {
                Log::Error("conversation screen of character " + std::to_string(AiID()) +
                           ": no chapter end panel (`tmpQsButtonxinxissss2`); chapter " +
                           std::to_string(chapter) + " ends without one and waits");
                return;
            }
            // A value of exactly 1 is a win. GuanggAO and TmpCanShowGo are opposites, so one of
            // them is shown and the other hidden, and CanSHowGuangGao follows the losing side.
            const bool win = end.CanWin == 1;
            endPanel->CanSHowGuangGao = !win;
            ConversationWidgets::SetShown(endPanel->GuanggAO, !win);
            ConversationWidgets::SetShown(endPanel->TmpCanShowGo, win);
            if (win)
                endPanel->Win();
            else
                endPanel->NoWin();
            // The character id is stored before the call below, so the panel already has it when
            // it receives the position. CanShowWin picks between the two ways of opening it and is
            // independent of `win`.
            endPanel->ID = AiID();
            if (end.CanShowWin)
                endPanel->CanGoshOWgoBuck(tmpLeves, section, nodeIndex);
            else
                endPanel->CanGosHOW(tmpLeves, section, nodeIndex);
            return;
        }
        case 8:
            // A sequence of kind 8 may end in a text. The mode is then raised from 1 to 9, so the
            // panel looks the same as after a special picture.
            if (tmpToAi) panel->CanGo(9);
            labels(panel->TextTeShu, panel->TextTeShu2, node->tmpSpecialImageToSpeak.getOutStrOne,
                   node->tmpSpecialImageToSpeak.getOutStrTwo, false);
            handOver();
            // A text bubble carries no image id, so it comes from the node; a special picture
            // brings its own. For another bubble type the id is 0.
            panel->ImageID = tmpToAi ? node->tmpSpecialImageToSpeak.IDToGo
                                     : (tmpToAiTuPianTe ? tmpToAiTuPianTe->ImageID : 0);
            // The threshold is the full tmpY here, not half of it, so the column stays put for
            // longer than with the other kinds: at tmpY 1600 a bubble at -1000 does not move it.
            RePin(y, tmpY);
            ShowPanel(*this);
            return;
        default:
            return;
    }
    // Kinds 0, 1, 4, 5.
    handOver();
    // `y` was read before handOver and still describes the column as the panel saved it. Kinds 0,
    // 1, 4 and 5 meet here because they share the labels One and Two.
    RePin(y, tmpY / 2);
    ShowPanel(*this);
}

// Lifts the column so that the bubble stays visible above the choice panel. Nothing happens until
// the bubble lies deeper than `threshold`: with 800, a bubble at -700 leaves the column alone and
// one at -900 moves it.
void UI_SpeakToPlay::RePin(float bubbleY, float threshold) {
    if (!(bubbleY < -threshold) || !IteamSpeakFater) return;
    Engine::RectTransform* column = IteamSpeakFater->rectTransform();
    Engine::VerticalLayoutGroup* layout = ColumnLayout(*this);
    // Scrolling is switched off while the offsets are rewritten and on again at the end, whatever
    // it was before.
    if (tmpCanGoss) tmpCanGoss->SetVertical(false);
    // Offsets and bottom padding go back to zero first, so a lift left from an earlier offer is
    // not added to the new one.
    column->SetOffsetMax({0, 0});
    column->SetOffsetMin({0, 0});
    if (layout) {
        Engine::RectOffset p = layout->padding();
        p.bottom = 0;
        layout->SetPadding(p);
    }
    // With tmpY 1600, a bar of 120, a panel of 400, a top of 100 and a bubble at -1000, the sum is
    // -1000 + 1600 - 120 - 400 - 100 - 50 = -70, and its negation raises the column's top by 70.
    // At -900 the sum is 30 and the top goes down by 30.
    const float panelHeight = HeightOf(tmpCanGo);
    column->SetOffsetMax(
        {0, -(bubbleY + tmpY - HeightOf(CanShowDownImage) - panelHeight - HeightOf(tmpUp) - 50)});
    column->SetOffsetMin({0, 0});
    if (layout) {
        Engine::RectOffset p = layout->padding();
        // The panel's height is kept free below the last bubble, so the end of the transcript can
        // be scrolled clear of the panel.
        p.bottom = panelHeight;
        layout->SetPadding(p);
        layout->SetSpacing(0);
    }
    if (tmpCanGoss) tmpCanGoss->SetVertical(true);
}

// Kind of a node, or -1 for none (a position outside the script, already logged).
static int KindOf(const SpeakAiAndPlayer* node) {
    // -1 matches no case in the two switches that use it, so a missing node falls into their
    // default and posts nothing.
    return node ? static_cast<int>(node->tmpEve) : -1;
}

// Posts a fresh reply after the player has chosen. The two offsets and the int are accepted but
// unused; `Two` is the spacing for a column that still fits the view.
void UI_SpeakToPlay::AddSpeakLoadingToPlayerWai(int tmpleves, int TmpKey, int tmpLevesGoGuanka,
                                                int tmpLevesGoDuiYingHuiFu, Vector2, Vector2, int,
                                                float Two) {
    // The keys -1 and -2 stand for no reply to post and end the call before the layout is touched.
    // AddSpeakLoadIngToPlayerNei has the same rule.
    if (TmpKey == -1 || TmpKey == -2) return;
    // A column already as high as tmpY gets spacing 0, so its rows are not pulled over each other
    // by a negative value. This has to precede the post, since CanSeeGOVoidSpeact sets the spacing
    // again for the new height.
    if (Engine::VerticalLayoutGroup* layout = ColumnLayout(*this))
        layout->SetSpacing(tmpFatherHig >= tmpY ? 0 : Two);
    const SpeakAiAndPlayer* node =
        NodeAt(tmpleves, tmpLevesGoGuanka, tmpLevesGoDuiYingHuiFu, "the posted reply");
    const int s = tmpLevesGoGuanka, n = tmpLevesGoDuiYingHuiFu;
    // The replies here go out live and with `continues` true, so the script moves on from them.
    // Kind 7 shares the member of kind 1 and therefore reads its reply from GoOutStr.
    switch (KindOf(node)) {
        case 0:
            AddSpeakOneToFaterPlayerToTuPian(tmpleves, TmpKey, s, n, true);
            break;
        case 1:
        case 7:
            AddSpeakOneToFaterPlayer(tmpleves, TmpKey, s, n, true);
            break;
        case 2:
            AddSpeakOneToFaterPlayerToHuizhi(tmpleves, TmpKey, s, n, true);
            break;
        case 3:
            AddSpeakOneToFaterPlayerJiaHaoYou(tmpleves, TmpKey, s, n, true);
            break;
        case 4:
            AddSpeakOneToFaterPlayerToqiangzhihuifu(tmpleves, TmpKey, s, n, true);
            break;
        case 5:
            AddSpeakOneToFaterPlayerTotixiang(tmpleves, TmpKey, s, n, true);
            break;
        case 8:
            AddSpeakOneToFaterPlayerToTuPianTe(tmpleves, TmpKey, s, n, true);
            break;
        default:
            break;
    }
}

// Posts a saved reply. With tmpKetToQuickOrDloaging true it is rebuilt quietly and does not
// continue the script; with false it goes through the same live members as a new reply. The
// column's spacing is left to CanSeeGOVoidSpeact.
void UI_SpeakToPlay::AddSpeakLoadIngToPlayerNei(int tmpleves, int TmpKey, int tmpLevesGoGuanka,
                                                int tmpLevesGoDuiYingHuiFu,
                                                bool tmpKetToQuickOrDloaging) {
    if (TmpKey == -1 || TmpKey == -2) return;
    const SpeakAiAndPlayer* node =
        NodeAt(tmpleves, tmpLevesGoGuanka, tmpLevesGoDuiYingHuiFu, "the saved reply");
    const int s = tmpLevesGoGuanka, n = tmpLevesGoDuiYingHuiFu;
    const bool q = tmpKetToQuickOrDloaging;
    switch (KindOf(node)) {
        case 0:
            q ? QuickLoadPlayerOutToShowToTuPian(tmpleves, TmpKey, s, n, false)
              : AddSpeakOneToFaterPlayerToTuPian(tmpleves, TmpKey, s, n, true);
            break;
        case 1:
        case 7:
            q ? QuickLoadPlayerOutToShow(tmpleves, TmpKey, s, n, false)
              : AddSpeakOneToFaterPlayer(tmpleves, TmpKey, s, n, true);
            break;
        case 2:
            q ? QuickLoadPlayerOutToShowToHuizhi(tmpleves, TmpKey, s, n, false)
              : AddSpeakOneToFaterPlayerToHuizhi(tmpleves, TmpKey, s, n, true);
            break;
        case 3:
            q ? QuickLoadPlayerOutToShowJiaHaoYou(tmpleves, TmpKey, s, n, false)
              : AddSpeakOneToFaterPlayerJiaHaoYou(tmpleves, TmpKey, s, n, true);
            break;
        case 4:
            q ? QuickLoadPlayerOutToShowToqiangzhihuifu(tmpleves, TmpKey, s, n, false)
              : AddSpeakOneToFaterPlayerToqiangzhihuifu(tmpleves, TmpKey, s, n, true);
            break;
        case 5:
            q ? QuickLoadPlayerOutToShowTotixing(tmpleves, TmpKey, s, n, false)
              : AddSpeakOneToFaterPlayerTotixiang(tmpleves, TmpKey, s, n, true);
            break;
        case 8:
            q ? QuickLoadPlayerOutToShowToTuPianTe(tmpleves, TmpKey, s, n, false)
              : AddSpeakOneToFaterPlayerToTuPianTe(tmpleves, TmpKey, s, n, true);
            break;
        default:
            break;
    }
}

namespace {

// One player bubble's content: the posted text and the go-to of the chosen choice.
struct PlayerReply {
    // The pointers lead into the script node and own nothing; PostPlayer copies what the bubble
    // needs before it returns. `target` is set for both choices, while `compel` and `remind` are
    // filled in for kinds 4 and 5 in addition.
    const std::string* text;
    const gOToNextClass* target;  // the plain part of the go-to
    const gOToNextClassToHuiZhi* compel = nullptr;
    const gOToNextClassRuo* remind = nullptr;
    const char* field;  // payload and field names, for log lines
};

// Key 0 is the first choice and any other key the second, so callers must sort out -1 and -2
// beforehand. `p` has to be the node's own payload and not a temporary, as the result points into
// it. Kinds 0 and 8 name their text fields differently and are filled in by hand in PostPlayer.
template <class P>
PlayerReply Choose(const P& p, int key) {
    return key == 0
               ? PlayerReply{&p.getOutStrOnes, &p.tmpGOWhereOne, nullptr, nullptr, "tmpGOWhereOne"}
               : PlayerReply{&p.getOutStrOnes2, &p.tmpGOWhereTwo, nullptr, nullptr,
                             "tmpGOWhereTwo"};
}

}  // namespace

// Creates one player bubble (all fourteen members): `mode` is the continuation mode of the
// bubble (0 plain, 1 forced trigger, 2 reminder); `live` names the bubble with both counters.
// {"ev":"reply",..} for a reply posted (`live`) or rebuilt from the save.
static void TraceReply(const UI_SpeakToPlay& screen, int chapter, int section, int node, int key,
                       bool live, const std::string& text) {
    // The choice is reduced to 0 or 1 by the same rule as in Choose, so the trace agrees with the
    // reply that was posted.
    Engine::Trace::Emit("reply", {{"ai", screen.AiID()},
                                  {"chapter", chapter},
                                  {"section", section},
                                  {"node", node},
                                  {"choice", key == 0 ? 0 : 1},
                                  {"mode", live ? "live" : "quick"},
                                  {"text", text}});
}

// The shared body behind the generated members. It finds the chosen reply, checks the go-to
// target, raises the counters, and either stores a data row or builds and sizes a bubble. `member`
// is the generated member's name and serves the log line for a bad position.
static void PostPlayer(UI_SpeakToPlay& screen, int chapter, int key, int section, int nodeIndex,
                       bool live, bool continues, int kind, const char* member) {
    const SpeakAiAndPlayer* node =
        screen.tmpAllData ? screen.tmpAllData->Node(chapter, section, nodeIndex) : nullptr;
    if (!node) {
        Log::Error("character " + std::to_string(screen.AiID()) + ": position (" +
                   std::to_string(chapter) + ", " + std::to_string(section) + ", " +
                   std::to_string(nodeIndex) + ") for " + member +
                   " is outside the script; no reply is posted");
        return;
    }
    PlayerReply r{};
    int mode = 0;
    const char* payload = "";
    switch (kind) {
        case 0:
            r = key == 0 ? PlayerReply{&node->GoOutSpr.getOutSpr, &node->GoOutSpr.tmpGOWhereOne,
                                       nullptr, nullptr, "tmpGOWhereOne"}
                         : PlayerReply{&node->GoOutSpr.getOutSpr2, &node->GoOutSpr.tmpGOWhereTwo,
                                       nullptr, nullptr, "tmpGOWhereTwo"};
            payload = "GoOutSpr";
            break;
        case 1:
            r = Choose(node->GoOutStr, key);
            payload = "GoOutStr";
            break;
        case 2:
            r = Choose(node->tmpBackLinkToUi, key);
            payload = "tmpBackLinkToUi";
            break;
        case 3:
            r = Choose(node->tmpAddPlayerUI, key);
            payload = "tmpAddPlayerUI";
            break;
        case 4: {
            const auto& p = node->tmpCompelPlayerAi;
            r = Choose(p, key);
            // `target` still points to the plain part for the check below, while the bubble
            // receives this fuller go-to. Kind 5 does the same with `remind`.
            r.compel = key == 0 ? &p.tmpGOWhereOne : &p.tmpGOWhereTwo;
            payload = "tmpCompelPlayerAi";
            mode = 1;
            break;
        }
        case 5: {
            const auto& p = node->tmpOptionalPlayerAi;
            r = Choose(p, key);
            r.remind = key == 0 ? &p.tmpGOWhereOne : &p.tmpGOWhereTwo;
            payload = "tmpOptionalPlayerAi";
            mode = 2;
            break;
        }
        case 8: {
            const auto& p = node->tmpSpecialImageToSpeak;
            r = key == 0
                    ? PlayerReply{&p.getOutSpr, &p.tmpGOWhereOne, nullptr, nullptr, "tmpGOWhereOne"}
                    : PlayerReply{&p.getOutSpr2, &p.tmpGOWhereTwo, nullptr, nullptr,
                                  "tmpGOWhereTwo"};
            payload = "tmpSpecialImageToSpeak";
            break;
        }
        default:
            return;
    }
    if (kind == 7) payload = "GoOutStr";

    // A live reply continues at its go-to target; one outside the chapter is a content error:
    // the bubble shows, the script waits.
    if (continues &&
        !screen.tmpAllData->Node(chapter, r.target->GetGoLevel, r.target->getGoLevelSpeakNumber)) {
        Log::Error("character " + std::to_string(screen.AiID()) + ": position (" +
                   std::to_string(chapter) + ", " + std::to_string(section) + ", " +
                   std::to_string(nodeIndex) + ") field " + payload + "." + r.field +
                   " points to (" + std::to_string(r.target->GetGoLevel) + ", " +
                   std::to_string(r.target->getGoLevelSpeakNumber) +
                   "), outside the chapter; the conversation waits after this reply");
        // The reply is still posted. For a live one the change shows up in tmpCanDiss alone, which
        // tells the bubble not to continue.
        continues = false;
    }

    // Raised before the split into data row and bubble, so a reply has the same number in either
    // form and later numbers do not shift.
    screen.tmpNumberToAllIteam += 1;
    if (live) screen.tmpNumberToAllIteamTwo += 1;
    // A rebuilt reply to a text message far from the end of the rebuild starts as data.
    if (!live && !continues && kind == 1 && screen.transcriptWindow().TakesDataRow(screen)) {
        const int n = screen.tmpNumberToAllIteam;
        screen.transcriptWindow().AddDataRow(screen, true, n, chapter, section, nodeIndex, *r.text);
        // This path returns before the trace at the end, so it writes its own. The key and text
        // are the same ones a real bubble would report.
        TraceReply(screen, chapter, section, nodeIndex, key, false, *r.text);
        return;
    }
    Engine::GameObject* parent =
        screen.IteamSpeakFater ? screen.IteamSpeakFater->gameObject() : screen.gameObject();
    Engine::GameObject* object = Engine::Templates::Instantiate(Define::UIToPlayer, parent);
    UI_ToPlayer* b = object ? object->GetComponent<UI_ToPlayer>() : nullptr;
    if (!b) {
        Log::Error(std::string("conversation screen: player bubble template '") +
                   Define::UIToPlayer + "' did not load or has no UI_ToPlayer on its root");
        return;
    }
    // The same placement rule as for the character's bubbles: scale 1, z 0, and x and y as the
    // template has them.
    Engine::RectTransform* rect = object->rectTransform();
    rect->SetLocalScale({1, 1, 1});
    Engine::Vector3 p = rect->anchoredPosition3D();
    rect->SetAnchoredPosition3D({p.x, p.y, 0});
    std::string name = object->name() + "_" + std::to_string(screen.tmpNumberToAllIteam);
    if (live) name += "_" + std::to_string(screen.tmpNumberToAllIteamTwo);
    object->SetName(name);
    // Shares the numbering and the table with the character's bubbles, so one number identifies a
    // row whichever side it came from.
    screen.tmpAllIteam[screen.tmpNumberToAllIteam] = object->GetComponent<Engine::Image>();

    // Copied, so the bubble does not depend on the pointer into the node.
    b->ToSpeakOne = *r.text;
    if (r.compel)
        b->GonextAix = *r.compel;
    else if (r.remind)
        b->Gonextaixss = *r.remind;
    else
        b->GonextAi = *r.target;
    // Of the three go-to fields above, one has been filled; `mode` below tells the bubble which
    // kind of continuation it has.
    b->ToSpeakClass = &screen;
    b->tmpLEves = chapter;
    // For kinds other than 4 and 5 these two fields keep the template's values.
    if (mode != 0) {
        b->tmpOneGoQingZhi = mode;
        b->tmpOneGoQingZhi2 = 1;
    }
    // False for a rebuilt reply, so restoring a conversation does not make its old replies run the
    // script again.
    b->tmpCanDiss = continues;
    if (kind == 0 || kind == 2 || kind == 8) Log::Info(object->name());
    if (kind == 0 || kind == 8)
        Log::Info("图片" + std::to_string(chapter) + "_0_" + std::to_string(section) + "_" +
                  std::to_string(nodeIndex));
    if (kind == 2 && !live) Log::Info(std::to_string(screen.tmpFatherHig));

    // As in the character's text bubbles: a line's height per written line break, and at least
    // the height the wrapped text needs.
    b->baseHeight = rect->sizeDelta().y;
    // Uses the template height saved just before, so the resize below does not feed back into the
    // base. The text is measured in ToGoshow at the bubble's current width.
    const float height = ConversationWidgets::TextRowHeight(
        b->baseHeight, screen.TextSpeakOneHangJu, rect, b->ToGoshow.Get(), b->ToSpeakOne);
    rect->SetSizeDelta({rect->sizeDelta().x, height});
    // Follows the resize, since the height added must be the final one; otherwise a long reply
    // would leave the column too short by the extra lines.
    screen.tmpFatherHig += rect->rect().height;
    screen.CanSeeGOVoidSpeact(screen.tmpFatherHig, 0);
    TraceReply(screen, chapter, section, nodeIndex, key, live, b->ToSpeakOne);
    if (live) GameSounds::Play(GameSounds::kSend);
}

// A generated member fixes the node kind and the mode; the position, the key and `continues` come
// from the caller. PostPlayer switches on this fixed Kind and not on the node's own tmpEve.
#define ORIN_PLAYER_MEMBER(Name, Kind, Live)                                                \
    void UI_SpeakToPlay::Name(int tmpleves, int TmpKey, int tmpLevesGoGuanka,               \
                              int tmpLevesGoDuiYingHuiFu, bool continues) {                 \
        PostPlayer(*this, tmpleves, TmpKey, tmpLevesGoGuanka, tmpLevesGoDuiYingHuiFu, Live, \
                   continues, Kind, #Name);                                                 \
    }

// Seven kinds, each with a live and a quick member. Kind 7 has none of its own, because both
// dispatchers send it to the members of kind 1.
ORIN_PLAYER_MEMBER(AddSpeakOneToFaterPlayer, 1, true)
ORIN_PLAYER_MEMBER(AddSpeakOneToFaterPlayerToTuPian, 0, true)
ORIN_PLAYER_MEMBER(AddSpeakOneToFaterPlayerJiaHaoYou, 3, true)
ORIN_PLAYER_MEMBER(AddSpeakOneToFaterPlayerToqiangzhihuifu, 4, true)
ORIN_PLAYER_MEMBER(AddSpeakOneToFaterPlayerTotixiang, 5, true)
ORIN_PLAYER_MEMBER(AddSpeakOneToFaterPlayerToHuizhi, 2, true)
ORIN_PLAYER_MEMBER(AddSpeakOneToFaterPlayerToTuPianTe, 8, true)
ORIN_PLAYER_MEMBER(QuickLoadPlayerOutToShow, 1, false)
ORIN_PLAYER_MEMBER(QuickLoadPlayerOutToShowToTuPian, 0, false)
ORIN_PLAYER_MEMBER(QuickLoadPlayerOutToShowJiaHaoYou, 3, false)
ORIN_PLAYER_MEMBER(QuickLoadPlayerOutToShowToqiangzhihuifu, 4, false)
ORIN_PLAYER_MEMBER(QuickLoadPlayerOutToShowTotixing, 5, false)
ORIN_PLAYER_MEMBER(QuickLoadPlayerOutToShowToHuizhi, 2, false)
ORIN_PLAYER_MEMBER(QuickLoadPlayerOutToShowToTuPianTe, 8, false)
#undef ORIN_PLAYER_MEMBER

void UI_SpeakToPlay::CanSeeGOVoidSpeact(float h, int) {
    // Fits the column to the running content height `h`; the second argument is ignored. The
    // visible height is tmpY less the bottom bar, and a column at least that high becomes
    // scrollable.
    Engine::VerticalLayoutGroup* layout = ColumnLayout(*this);
    const float d = HeightOf(CanShowDownImage);
    if (h >= tmpY - d) {
        if (layout) layout->SetSpacing(0);
        if (tmpCanGoss) tmpCanGoss->SetVertical(true);
        if (IteamSpeakFater) {
            Engine::RectTransform* column = IteamSpeakFater->rectTransform();
            float x = column->offsetMin().x;
            column->SetOffsetMin({x, -x});
            // The top rises by the part that does not fit. With tmpY 1600, a bar of 120 and h 1700
            // the view holds 1480, so the top offset is 220. It is set outright, not added, so
            // repeated calls with one height give the same result.
            column->SetOffsetMax({column->offsetMax().x, h - (tmpY - d)});
        }
        if (layout) {
            Engine::RectOffset p = layout->padding();
            // Keeps the last row clear of the bottom bar. This replaces a larger padding left by
            // RePin for the choice panel.
            p.bottom = d;
            layout->SetPadding(p);
        }
    } else if (layout) {
        // A column that still fits gets negative spacing, capped at 0. With tmpY 1600, h 400 gives
        // 400 + 145 - 1600 = -1055, and h 1470 gives 15, which becomes 0. The amount shrinks as
        // the column fills, so the rows settle to normal spacing before scrolling starts.
        float spacing = h + 145 - tmpY;
        layout->SetSpacing(spacing > 0 ? 0 : spacing);
    }
    // The overflow branch has just written top offset and bottom padding afresh, which drops a
    // lift made earlier by LiftNewest. Asking again here lets the lift be worked out anew for the
    // current layout.
    ShowNewest();
}
