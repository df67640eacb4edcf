// The character's side of a dialogue step: one node of the script becomes bubbles in the
// transcript, live (reaction delay, typing indicator, stagger, hand-over to the reply phase) or
// as an instant restore; the hub list item's preview, unread number and badge follow.
#include <algorithm>

#include "InformationCollection/ICMgr.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Trace.h"
#include "game/conversation/ConversationText.h"
#include "game/conversation/ConversationWidgets.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/conversation/UI_ToAi.h"
#include "game/conversation/UI_ToAiHaoYou.h"
#include "game/conversation/UI_ToAiTuPian.h"
#include "game/conversation/UI_ToAiTuPianTe.h"
#include "game/core/Define.h"
#include "game/core/FenAllData.h"
#include "game/core/GameMain.h"
#include "game/core/GameSounds.h"
#include "game/social/UI_PanelToShowOther.h"

using Engine::Log;

namespace {

// Turns one script node into the character's bubbles. AddSpeakLoadingToAis looks the node up and
// picks a live or a quick member by its kind; the member checks what its payload needs and passes
// it to DeliverLines, DeliverSequence or DeliverCard. These raise the screen's bubble counters,
// update preview, unread number and badge, and build widgets through Create, SetCommon and
// Register. The counters, tmpAllIteam and the running column height tmpFatherHig live on the
// screen and carry over from node to node. A bubble needs its final size before Register adds its
// height, and its hand-over flag before CanGoshow is called.
constexpr const char* kPicturePreview = "图片";
constexpr const char* kFriendPreview = "好友请求";

// The fields every sequence-string payload shares.
struct Sequence {
    // Borrowed pointers into the node's payload: a Sequence owns nothing and must not outlive the
    // script data it points into. A '0' in `digits` takes the next entry of `lines`, a '1' the
    // next entry of `pictures`.
    const std::vector<std::string>* lines;
    const std::vector<std::string>* pictures;
    const std::string* digits;
};

}  // namespace

// Makes `object` the newest child of the transcript with scale 1 and z 0, names it and returns
// its rect.
static Engine::RectTransform* Place(Engine::GameObject* object) {
    // Parenting and naming happen elsewhere: Create instantiates the object under the column and
    // Register sets its name. Here x and y stay as the template has them, and scale and z are
    // forced so that values taken over from the template or parent cannot distort the row.
    Engine::RectTransform* r = object->rectTransform();
    r->SetLocalScale({1, 1, 1});
    Engine::Vector3 p = r->anchoredPosition3D();
    r->SetAnchoredPosition3D({p.x, p.y, 0});
    return r;
}

// Works in a fixed order: chapter title, node lookup, trace, sound, guide widgets, then the
// dispatch by kind. KeyToPlayeOrQuick 0 means a live delivery, another value a restore.
// PlayerSpeak is kept by live bubbles and dropped by SetCommon for restored ones.
void UI_SpeakToPlay::AddSpeakLoadingToAis(int tmpleves, int tmpLevesGoGuanka, int lIAOTIANneiROng,
                                          const std::string& PlayerSpeak, int KeyToPlayeOrQuick) {
    const bool live = KeyToPlayeOrQuick == 0;
    const GoLevelsNumber* chapter = tmpAllData ? tmpAllData->Chapter(tmpleves) : nullptr;
    // The title belongs to the chapter's opening position, section 0 and node 0. It is handed over
    // before the node lookup, so it does not depend on that node being found, and a restore passes
    // it on just as a live delivery does.
    if (tmpLevesGoGuanka == 0 && lIAOTIANneiROng == 0 && chapter) {
        UI_PanelToShowOther* card =
            tmpButtonxinxissss ? tmpButtonxinxissss->GetComponent<UI_PanelToShowOther>() : nullptr;
        // Without the card a log line is written if the chapter has a title to lose; an empty
        // LevesToOther is skipped silently.
        if (card)
            card->CanShow(chapter->LevesToOther);
        else if (!chapter->LevesToOther.empty())
            Log::Error("conversation screen of character " + std::to_string(AiID()) +
                       ": `tmpButtonxinxissss` carries no UI_PanelToShowOther; the title of "
                       "chapter " +
                       std::to_string(tmpleves) + " is not shown");
    }
    const SpeakAiAndPlayer* node = NodeAt(tmpleves, tmpLevesGoGuanka, lIAOTIANneiROng, "delivery");
    if (!node) return;
    const int kind = static_cast<int>(node->tmpEve);
    Engine::Trace::Emit("deliver", {{"ai", AiID()},
                                    {"chapter", tmpleves},
                                    {"section", tmpLevesGoGuanka},
                                    {"node", lIAOTIANneiROng},
                                    {"kind", kind},
                                    {"mode", live ? "live" : "quick"}});
    // Played once per node, not per bubble: a node with four lines gives one sound. A restore, or
    // a conversation that is not in front, stays silent.
    if (live && InFront()) GameSounds::Play(GameSounds::kMessageIn);
    // Kind 6 in the first section of chapter 0 shows GetThisCanShow and starts the guide hand
    // instead of adding a bubble. The early return is needed because the lines below would hide
    // GetThisCanShow again.
    if (tmpleves == 0 && tmpLevesGoGuanka == 0 && kind == 6) {
        if (GetThisCanShow) GetThisCanShow->gameObject()->SetActive(true);
        StartGuideHand();
        SetBadge(false);
        return;
    }
    if (tmpHandsToLook) tmpHandsToLook->gameObject()->SetActive(false);
    if (GetThisCanShow) GetThisCanShow->gameObject()->SetActive(false);
    const int s = tmpLevesGoGuanka, n = lIAOTIANneiROng;
    // Kinds 3, 4, 5 and 8 call this before they deliver. The live test sits inside, so the cases
    // need not ask for the mode, and a missing gameMain just means no vibration.
    auto haptic = [&] {
        if (live && gameMain) gameMain->Haptic(HapticTypes::LightImpact);
    };
    // In each pair the first member is the live one and the second the restore. Kinds 0, 2, 4, 5
    // and 8 end in DeliverSequence, 1 and 7 in DeliverLines, 3 in DeliverCard. Kind 6 adds no
    // bubble and clears the badge; an unknown kind does nothing.
    switch (kind) {
        case 0:
            live ? AddSpeakOneToFaterAITuPianHuiFu(tmpleves, s, n, PlayerSpeak)
                 : QuickLoadAiToShowTuPian(tmpleves, s, n, PlayerSpeak);
            break;
        case 1:
            live ? AddSpeakOneToFaterAI(tmpleves, s, n, PlayerSpeak)
                 : QuickLoadAiToShow(tmpleves, s, n, PlayerSpeak);
            break;
        case 2:
            live ? AddSpeakOneToFaterAIhuizhi(tmpleves, s, n, PlayerSpeak)
                 : QuickLoadAiToShowhuizhi(tmpleves, s, n, PlayerSpeak);
            break;
        case 3:
            haptic();
            live ? AddSpeakOneToFaterAIJiaHaoyou(tmpleves, s, n, PlayerSpeak)
                 : QuickLoadAiToShowJiaHaoYou(tmpleves, s, n, PlayerSpeak);
            break;
        case 4:
            haptic();
            live ? AddSpeakOneToFaterAIQiangZhiHuiFu(tmpleves, s, n, PlayerSpeak)
                 : QuickLoadAiToShowQiangZhiHuiFu(tmpleves, s, n, PlayerSpeak);
            break;
        case 5:
            haptic();
            live ? AddSpeakOneToFaterAItixing(tmpleves, s, n, PlayerSpeak)
                 : QuickLoadAiToShowTiXing(tmpleves, s, n, PlayerSpeak);
            break;
        case 6:
            SetBadge(false);
            break;
        case 7:
            if (live) {
                // The hand is tied to one exact position, character 1 at chapter 0, section 5,
                // node 0, and also needs ShowHandStatick(1) to return 1. Being in the live branch,
                // it does not start when a restore passes the same node.
                if (tmpleves == 0 && s == 5 && n == 0 && AiID() == 1 &&
                    FenAllData::ShowHandStatick(1) == 1)
                    StartGuideHand();
                // Also limited to live delivery, so rebuilding the transcript does not call the
                // counter function a second time for the same node.
                if (tmpleves == 1 && AiID() == 3) FenAllData::ChangeChaPingNumber();
                AddSpeakOneToFaterAIWuHuiFu(tmpleves, s, n, PlayerSpeak);
            } else {
                QuickLoadAiToShowWuHuifu(tmpleves, s, n, PlayerSpeak);
            }
            break;
        case 8:
            haptic();
            live ? AddSpeakOneToFaterAITuPianHuiFuTe(tmpleves, s, n, PlayerSpeak)
                 : QuickLoadAiToShowTuPianTe(tmpleves, s, n, PlayerSpeak);
            break;
        default:
            break;
    }
}

// ---- Bubble creation shared by every family ----

// Names a created bubble, registers its root image in tmpAllIteam under the current bubble
// number and grows the column by its height.
static void Register(UI_SpeakToPlay& screen, Engine::GameObject* object, bool withSecondNumber) {
    // With bubble number 12 and second number 5 the suffix is "_12_5", or "_12" without the second
    // number. Callers raise tmpNumberToAllIteam beforehand; registering twice under one number
    // would replace the earlier entry in tmpAllIteam.
    std::string name = object->name() + "_" + std::to_string(screen.tmpNumberToAllIteam);
    if (withSecondNumber) name += "_" + std::to_string(screen.tmpNumberToAllIteamTwo);
    object->SetName(name);
    screen.tmpAllIteam[screen.tmpNumberToAllIteam] = object->GetComponent<Engine::Image>();
    // The height is read here once, so the caller must have resized the bubble already; a later
    // change of size would be absent from tmpFatherHig. CanSeeGOVoidSpeact then decides from the
    // new sum whether the column has outgrown the view.
    screen.tmpFatherHig += object->rectTransform()->rect().height;
    screen.CanSeeGOVoidSpeact(screen.tmpFatherHig, 0);
}

namespace {

// What one bubble needs from its delivery.
struct BubbleContext {
    int chapter, section, node;
    std::string context;  // the player's preceding reply, "" in a restore
    // The reaction delay, copied to TimeCD. DeliverLines sets it to 0 in a restore, which is one
    // of the conditions for TextBubble to store a data row.
    float timeCD;
    float readTime;
    bool live;
    // Kept apart from `live` because sequences and cards use the second number in a restore too,
    // while restored text lines do not.
    bool nameWithSecond;
};

// Works by field name alone, so a bubble type passed here must carry these same fields. The
// chapter, section and node written here are what CanGoOutPlayer later reads from the bubble to
// find the node whose replies it offers.
template <class B>
void SetCommon(B& b, UI_SpeakToPlay& screen, const BubbleContext& c) {
    b.ToSpeakPlayer = c.live ? c.context : std::string();
    b.ToSpeakHands = screen.tmpAllData ? screen.tmpAllData->tmpAiHandSpr : std::string();
    b.TimeCD = c.timeCD;
    b.TimeToShow = c.readTime;
    b.tmpLeves = c.chapter;
    b.tmpLevesGoGuanka = c.section;
    b.tmpLevesGoDuiYingHuiFu = c.node;
    b.tmpMeSpeakToPlay = &screen;
}

// Instantiates a template under the column, or under the screen's own object when there is no
// column, and returns the B on its root. A null result has already been logged, so callers can
// simply return. The bubble comes back unsized and unregistered; both are the caller's job.
template <class B>
B* Create(UI_SpeakToPlay& screen, const char* path) {
    Engine::GameObject* parent =
        screen.IteamSpeakFater ? screen.IteamSpeakFater->gameObject() : screen.gameObject();
    Engine::GameObject* object = Engine::Templates::Instantiate(path, parent);
    if (!object) {
        Log::Error(std::string("conversation screen: bubble template '") + path +
                   "' did not load; content/" + path + ".prefab is needed");
        return nullptr;
    }
    B* bubble = object->GetComponent<B>();
    if (!bubble) {
        Log::Error(std::string("conversation screen: bubble template '") + path +
                   "' has no bubble component on its root");
        return nullptr;
    }
    // Starts inactive whatever state the prefab was saved in.
    if (bubble->ToAIHand) bubble->ToAIHand->gameObject()->SetActive(false);
    Place(object);
    return bubble;
}

}  // namespace

// One text bubble; returns it (null when the template is missing).
static UI_ToAi* TextBubble(UI_SpeakToPlay& screen, const BubbleContext& c, const std::string& line,
                           bool handOver, int step) {
    // A rebuilt message far from the end of the rebuild (no reaction delay, no stagger) starts
    // as data.
    if (!c.live && c.timeCD == 0 && step < 0 && !c.nameWithSecond &&
        screen.transcriptWindow().TakesDataRow(screen)) {
        // The test above passes for restored text lines alone: sequences set nameWithSecond, and
        // staggered bubbles have a step of 0 or more. The row takes the number the bubble would
        // have had, together with its script position. Null here means the line is held as data,
        // not that it failed, and neither Register nor CanGoshow is reached.
        const int n = screen.tmpNumberToAllIteam;
        screen.transcriptWindow().AddDataRow(screen, false, n, c.chapter, c.section, c.node, line);
        return nullptr;
    }
    UI_ToAi* b = Create<UI_ToAi>(screen, Define::UIToAi);
    if (!b) return nullptr;
    SetCommon(*b, screen, c);
    b->ToSpeakOne = line;
    // The position in a sequence becomes the stagger value: the third bubble has step 2 and gets
    // 2.0. A step of -1 leaves the template's own value.
    if (step >= 0) b->TimeToGoShow = static_cast<float>(step);
    Engine::RectTransform* r = b->rectTransform();
    // Each written line break adds a line's height; a text that wraps onto more lines than
    // that still gets a bubble that holds it.
    b->baseHeight = r->sizeDelta().y;
    // baseHeight was taken before the resize below, so it holds the template's height and not a
    // stretched one. The width is left alone, since the wrapping depends on it.
    const float height = ConversationWidgets::TextRowHeight(
        b->baseHeight, screen.TextSpeakOneHangJu, r, b->One.Get(), line);
    r->SetSizeDelta({r->sizeDelta().x, height});
    Register(screen, b->gameObject(), c.nameWithSecond);
    // Set before CanGoshow so that the flag is already in place when that call runs. A bubble with
    // false here does not lead on to the reply phase.
    b->CanShowNext = handOver;
    b->CanGoshow();
    return b;
}

// Sets a picture widget's picture, takes the picture's own size and grows the bubble by it.
template <class B>
static void SetPicture(B& b, const std::string& picture) {
    // A template without a picture widget keeps its height, and the bubble is still registered.
    if (!b.ToShow) return;
    b.ToShow->SetSprite(picture);
    b.ToShow->SetNativeSize();
    Engine::RectTransform* r = b.rectTransform();
    // SetNativeSize has to come first, because the picture's rect is what gets added. A bubble 60
    // high with a picture 300 high becomes 360.
    r->SetSizeDelta(
        {r->sizeDelta().x, r->sizeDelta().y + b.ToShow->rectTransform()->rect().height});
}

// Follows the same order as TextBubble: common fields, stagger, size, Register, flag, CanGoshow.
// SetPicture must stay ahead of Register, or the picture's height would be left out of the column.
static void PictureBubble(UI_SpeakToPlay& screen, const BubbleContext& c,
                          const std::string& picture, bool handOver, int step) {
    UI_ToAiTuPian* b = Create<UI_ToAiTuPian>(screen, Define::UIToAiTuPian);
    if (!b) return;
    SetCommon(*b, screen, c);
    if (step >= 0) b->TimeToShowImage = static_cast<float>(step);
    SetPicture(*b, picture);
    Register(screen, b->gameObject(), c.nameWithSecond);
    b->CanShowNext = handOver;
    b->CanGoshow();
}

static void SpecialBubble(UI_SpeakToPlay& screen, const BubbleContext& c,
                          const SpecialImageToSpeak& payload, const std::string& picture,
                          bool handOver, int step) {
    UI_ToAiTuPianTe* b = Create<UI_ToAiTuPianTe>(screen, Define::UIToAiTuPianTe);
    if (!b) return;
    SetCommon(*b, screen, c);
    // The id travels with the bubble: when this bubble hands over, CanGoOutPlayer copies ImageID
    // from it to the choice panel.
    b->ImageID = payload.IDToGo;
    b->toBigTe = payload.BigToGo;
    if (step >= 0) b->TimeToShowImage = static_cast<float>(step);
    SetPicture(*b, picture);
    Register(screen, b->gameObject(), c.nameWithSecond);
    b->CanShowNext = handOver;
    b->CanGoshow();
}

// ---- Text-line family (kinds 1 and 7) ----

static void DeliverLines(UI_SpeakToPlay& screen, int chapter, int section, int node,
                         const std::string& context, const std::vector<std::string>& lines,
                         bool live, bool badgeForSeveral) {
    // Posts the plain text lines of a node. The section supplies the reaction delay and the
    // reading time, so without it nothing is changed. The delay is used live and replaced by 0 in
    // a restore.
    const GoLeveOne* sec =
        screen.tmpAllData ? screen.tmpAllData->Section(chapter, section) : nullptr;
    if (!sec) return;
    // Raised once for the node and, with several lines, once more per line. Starting from 10, a
    // single line gets 11, while three lines get 12, 13 and 14 and number 11 stays without a
    // bubble. Code that walks tmpAllIteam by number must allow for such gaps.
    screen.tmpNumberToAllIteam += 1;
    // The second counter goes up once per live node, so the lines of one node share it in their
    // names.
    if (live) screen.tmpNumberToAllIteamTwo += 1;
    BubbleContext c{
        chapter, section, node, context, live ? sec->timeToAiGoPlayer : 0.0f, sec->timeToSpeakOut,
        live,    live};
    // A single line takes no part in badgeForSeveral: delivered live, it lights the badge whatever
    // that argument says.
    if (lines.size() == 1) {
        screen.SetPreview(ConversationText::WithLineBreaks(lines[0]));
        screen.SetUnread(1);
        if (live) screen.SetBadge(true);
        TextBubble(screen, c, lines[0], live, -1);
        return;
    }
    if (lines.empty()) return;
    // The list item shows the last line, the one a reader would find at the bottom, while the
    // unread number counts the whole node.
    screen.SetPreview(ConversationText::WithLineBreaks(lines.back()));
    screen.SetUnread(static_cast<int>(lines.size()));
    if (live && badgeForSeveral) screen.SetBadge(true);
    for (size_t i = 0; i < lines.size(); ++i) {
        screen.tmpNumberToAllIteam += 1;
        bool last = i + 1 == lines.size();
        // The last live line alone hands over to the reply phase; an earlier one doing so would
        // offer the replies before the character has finished. In a restore no line hands over.
        UI_ToAi* b = TextBubble(screen, c, lines[i], live && last, -1);
        // A live line is not stored as data, so the pointer is null here just when the bubble
        // could not be created.
        if (live && last) screen.tmpCanGoShowToNext = b;
    }
}

// A generated member looks its node up by itself, with its own name as the label for NodeAt, and
// stops when there is none. It can therefore be called directly, without going through
// AddSpeakLoadingToAis.
#define ORIN_TEXT_MEMBER(Name, Payload, Live, BadgeForSeveral)                          \
    void UI_SpeakToPlay::Name(int tmpLeves_, int tmpLevesGoGuanka, int lIAOTIANneiROng, \
                              const std::string& PlayerSpeak) {                         \
        const SpeakAiAndPlayer* node =                                                  \
            NodeAt(tmpLeves_, tmpLevesGoGuanka, lIAOTIANneiROng, #Name);                \
        if (!node) return;                                                              \
        DeliverLines(*this, tmpLeves_, tmpLevesGoGuanka, lIAOTIANneiROng, PlayerSpeak,  \
                     node->Payload.AiSpeakOut, Live, BadgeForSeveral);                  \
    }

// GoOutStr serves kind 1 and DontGo kind 7. The last argument is badgeForSeveral: a live kind 7
// node with several lines leaves the badge as it is.
ORIN_TEXT_MEMBER(QuickLoadAiToShow, GoOutStr, false, true)
ORIN_TEXT_MEMBER(AddSpeakOneToFaterAI, GoOutStr, true, true)
ORIN_TEXT_MEMBER(QuickLoadAiToShowWuHuifu, DontGo, false, false)
ORIN_TEXT_MEMBER(AddSpeakOneToFaterAIWuHuiFu, DontGo, true, false)
#undef ORIN_TEXT_MEMBER

// ---- Sequence-string family (kinds 0, 2, 4, 5, 8) ----

// Checks that every digit of the sequence has its line or picture; one log line otherwise.
static bool SequenceFits(int ai, int chapter, int section, int node, const Sequence& q,
                         std::string_view payload) {
    // Each comparison adds 0 or 1. "010" counts two texts and one picture, so the node needs at
    // least two lines and one picture.
    size_t texts = 0, pictures = 0;
    for (char d : *q.digits) {
        texts += d == '0';
        pictures += d == '1';
    }
    // Surplus entries are accepted and stay unused; a shortage rejects the whole node.
    // DeliverSequence indexes both lists without a check of its own and relies on this one.
    if (texts <= q.lines->size() && pictures <= q.pictures->size()) return true;
    Log::Error("character " + std::to_string(ai) + ": position (" + std::to_string(chapter) + ", " +
               std::to_string(section) + ", " + std::to_string(node) + ") field " +
               std::string(payload) + ".tmpSpeakNumber '" + *q.digits + "' asks for " +
               std::to_string(texts) + " lines and " + std::to_string(pictures) +
               " pictures, the node has " + std::to_string(q.lines->size()) + " and " +
               std::to_string(q.pictures->size()) + "; the node offers nothing");
    return false;
}

// Posts a mixed run of texts and pictures in the order of the digits. `q` must have passed
// SequenceFits. `special` is null for ordinary pictures; otherwise the pictures become special
// bubbles carrying its data.
static void DeliverSequence(UI_SpeakToPlay& screen, int chapter, int section, int node,
                            const std::string& context, const Sequence& q, bool live,
                            const SpecialImageToSpeak* special) {
    const GoLeveOne* sec =
        screen.tmpAllData ? screen.tmpAllData->Section(chapter, section) : nullptr;
    if (!sec) return;
    screen.tmpNumberToAllIteam += 1;
    screen.tmpNumberToAllIteamTwo += 1;
    // The section's delay is passed in a restore as well, and the second number is used in both
    // modes, so TextBubble builds these texts as real bubbles and not as data rows.
    BubbleContext c{chapter, section, node, context, sec->timeToAiGoPlayer, sec->timeToSpeakOut,
                    live,    true};
    auto picture = [&](const std::string& path, bool handOver, int step) {
        if (special)
            SpecialBubble(screen, c, *special, path, handOver, step);
        else
            PictureBubble(screen, c, path, handOver, step);
    };
    const std::string& digits = *q.digits;
    // A single item gets step -1, which leaves the template's stagger value alone, and uses the
    // number raised above without a second increase.
    if (digits.size() == 1) {
        if (digits[0] == '1') {
            screen.SetPreview(kPicturePreview);
            screen.SetUnread(1);
            screen.SetBadge(true);
            picture((*q.pictures)[0], live, -1);
        } else if (digits[0] == '0') {
            screen.SetPreview(ConversationText::WithLineBreaks((*q.lines)[0]));
            screen.SetUnread(1);
            screen.SetBadge(true);
            TextBubble(screen, c, (*q.lines)[0], live, -1);
        }
        return;
    }
    screen.SetBadge(true);
    screen.SetUnread(static_cast<int>(digits.size()));
    size_t text = 0, pic = 0;
    for (size_t i = 0; i < digits.size(); ++i) {
        screen.tmpNumberToAllIteam += 1;
        bool last = i + 1 == digits.size();
        // The index staggers live items as 0, 1, 2 and so on. In a restore -1 leaves the stagger
        // untouched.
        int step = live ? static_cast<int>(i) : -1;
        if (digits[i] == '0') {
            const std::string& line = (*q.lines)[text++];
            TextBubble(screen, c, line, live && last, step);
            // The preview comes from the last item, so a node ending in a picture shows the
            // picture label even if texts came before it.
            if (last) screen.SetPreview(ConversationText::WithLineBreaks(line));
        } else if (digits[i] == '1') {
            picture((*q.pictures)[pic++], live && last, step);
            if (last) screen.SetPreview(kPicturePreview);
        }
    }
}

// The checks run before DeliverSequence, so a rejected node leaves counters, preview, unread
// number and badge as they were. `Special` is an expression evaluated inside the member, which is
// why its arguments can name the local `node`; with nullptr the image check is skipped.
#define ORIN_SEQUENCE_MEMBER(Name, Payload, Live, Special)                                         \
    void UI_SpeakToPlay::Name(int tmpLeves_, int tmpLevesGoGuanka, int lIAOTIANneiROng,            \
                              const std::string& PlayerSpeak) {                                    \
        const SpeakAiAndPlayer* node =                                                             \
            NodeAt(tmpLeves_, tmpLevesGoGuanka, lIAOTIANneiROng, #Name);                           \
        if (!node) return;                                                                         \
        const auto& p = node->Payload;                                                             \
        Sequence q{&p.AiSpeakOut, &p.Go, &p.tmpSpeakNumber};                                       \
        if (!SequenceFits(AiID(), tmpLeves_, tmpLevesGoGuanka, lIAOTIANneiROng, q, #Payload))      \
            return;                                                                                \
        if ((Special) && !ImageFits(tmpLeves_, tmpLevesGoGuanka, lIAOTIANneiROng,                  \
                                    node->tmpSpecialImageToSpeak.IDToGo))                          \
            return;                                                                                \
        DeliverSequence(*this, tmpLeves_, tmpLevesGoGuanka, lIAOTIANneiROng, PlayerSpeak, q, Live, \
                        Special);                                                                  \
    }

// The payloads serve these kinds: GoOutSpr 0, tmpBackLinkToUi 2, tmpCompelPlayerAi 4,
// tmpOptionalPlayerAi 5 and tmpSpecialImageToSpeak 8. The last pair passes the payload's address,
// which turns on the image check and the special bubbles.
ORIN_SEQUENCE_MEMBER(QuickLoadAiToShowTuPian, GoOutSpr, false, nullptr)
ORIN_SEQUENCE_MEMBER(AddSpeakOneToFaterAITuPianHuiFu, GoOutSpr, true, nullptr)
ORIN_SEQUENCE_MEMBER(QuickLoadAiToShowhuizhi, tmpBackLinkToUi, false, nullptr)
ORIN_SEQUENCE_MEMBER(AddSpeakOneToFaterAIhuizhi, tmpBackLinkToUi, true, nullptr)
ORIN_SEQUENCE_MEMBER(QuickLoadAiToShowQiangZhiHuiFu, tmpCompelPlayerAi, false, nullptr)
ORIN_SEQUENCE_MEMBER(AddSpeakOneToFaterAIQiangZhiHuiFu, tmpCompelPlayerAi, true, nullptr)
ORIN_SEQUENCE_MEMBER(QuickLoadAiToShowTiXing, tmpOptionalPlayerAi, false, nullptr)
ORIN_SEQUENCE_MEMBER(AddSpeakOneToFaterAItixing, tmpOptionalPlayerAi, true, nullptr)
ORIN_SEQUENCE_MEMBER(QuickLoadAiToShowTuPianTe, tmpSpecialImageToSpeak, false,
                     &node->tmpSpecialImageToSpeak)
ORIN_SEQUENCE_MEMBER(AddSpeakOneToFaterAITuPianHuiFuTe, tmpSpecialImageToSpeak, true,
                     &node->tmpSpecialImageToSpeak)
#undef ORIN_SEQUENCE_MEMBER

// ---- Friend-request card (kind 3) ----

static void DeliverCard(UI_SpeakToPlay& screen, int chapter, int section, int node,
                        const std::string& context, bool live) {
    // Posts one card, with the list item updated in both modes. The callers run CardFits first;
    // this function does not test the profile id itself.
    const GoLeveOne* sec =
        screen.tmpAllData ? screen.tmpAllData->Section(chapter, section) : nullptr;
    if (!sec) return;
    screen.tmpNumberToAllIteam += 1;
    screen.tmpNumberToAllIteamTwo += 1;
    screen.SetPreview(kFriendPreview);
    screen.SetUnread(1);
    screen.SetBadge(true);
    UI_ToAiHaoYou* b = Create<UI_ToAiHaoYou>(screen, Define::UIToAiJiaHaoYou);
    if (!b) return;
    BubbleContext c{chapter, section, node, context, sec->timeToAiGoPlayer, sec->timeToSpeakOut,
                    live,    true};
    SetCommon(*b, screen, c);
    // The card keeps its template size, so it can be registered straight away, without the resize
    // that text and picture bubbles need.
    Register(screen, b->gameObject(), true);
    b->CanShowNext = live;
    b->CanGoshow();
}

// The card shows profile `AddAiId`; an id without a loaded profile is a content error.
bool UI_SpeakToPlay::CardFits(int chapter, int section, int node) const {
    const SpeakAiAndPlayer* found = NodeAt(chapter, section, node, "friend request");
    if (!found) return false;
    int id = found->tmpAddPlayerUI.AddAiId;
    // With no game object or an empty profile table there is nothing to check against, so the card
    // is let through. Once profiles are loaded, an unknown id rejects it.
    if (!gameMain || gameMain->tmpAllAIData.empty() || gameMain->tmpAllAIData.count(id))
        return true;
    Log::Error("character " + std::to_string(AiID()) + ": position (" + std::to_string(chapter) +
               ", " + std::to_string(section) + ", " + std::to_string(node) +
               ") field tmpAddPlayerUI.AddAiId " + std::to_string(id) +
               " names no character profile (Config/AiShowLook/PlayerShow_" + std::to_string(id) +
               "); the node offers nothing");
    return false;
}

// The check comes first, so a rejected card changes no counter and no preview. The reply text is
// passed on but ends up empty in the bubble, because SetCommon keeps it for live bubbles alone.
void UI_SpeakToPlay::QuickLoadAiToShowJiaHaoYou(int tmpLeves_, int tmpLevesGoGuanka,
                                                int lIAOTIANneiROng,
                                                const std::string& PlayerSpeak) {
    if (!CardFits(tmpLeves_, tmpLevesGoGuanka, lIAOTIANneiROng)) return;
    DeliverCard(*this, tmpLeves_, tmpLevesGoGuanka, lIAOTIANneiROng, PlayerSpeak, false);
}

void UI_SpeakToPlay::AddSpeakOneToFaterAIJiaHaoyou(int tmpLeves_, int tmpLevesGoGuanka,
                                                   int lIAOTIANneiROng,
                                                   const std::string& PlayerSpeak) {
    if (!CardFits(tmpLeves_, tmpLevesGoGuanka, lIAOTIANneiROng)) return;
    DeliverCard(*this, tmpLeves_, tmpLevesGoGuanka, lIAOTIANneiROng, PlayerSpeak, true);
}

// Asks whether the character's own image set holds `id`. Without gameMain the check passes, but
// unlike in CardFits a missing set counts as a failure.
bool UI_SpeakToPlay::ImageFits(int chapter, int section, int node, int id) const {
    if (!gameMain) return true;
    auto set = gameMain->tmpAllAiImageNumber.find(AiID());
    if (set != gameMain->tmpAllAiImageNumber.end() && set->second && set->second->Image(id))
        return true;
    Log::Error("character " + std::to_string(AiID()) + ": position (" + std::to_string(chapter) +
               ", " + std::to_string(section) + ", " + std::to_string(node) +
               ") field tmpSpecialImageToSpeak.IDToGo " + std::to_string(id) +
               " is outside the character's image set (Config/ImageConfig); the node offers "
               "nothing");
    return false;
}
