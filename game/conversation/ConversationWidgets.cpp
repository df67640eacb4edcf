/*
 * Finds conversation screens and script data, switches and sizes the parts of a bubble, and writes
 * the trace lines for bubbles and panels. Lookups report a miss by null or false, and the widget
 * helpers return quietly on empty references. For sizes, TextRowHeight turns written line breaks
 * into real ones and passes the text to WrappedTextHeight, which wraps at the same widest width
 * that RebuildNow later allows the body, so the reserved height fits the drawn text. The only
 * state kept here is the count of shown bubbles.
 */
#include "game/conversation/ConversationWidgets.h"

#include "game/conversation/ConversationText.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/anim/Tweens.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/core/Define.h"
#include "game/core/GameMain.h"
#include "game/core/PlayConfig.h"
#include "game/core/PlayImageConfig.h"
#include "game/social/UIPanelToshowPlayerAi.h"
#include "game/social/ceshisMain.h"

namespace ConversationWidgets {

// Counts lead bytes only: "好" is three bytes, of which two are continuation bytes, so it gives 1,
// while a four-byte emoji gives 2.
int Utf16Length(std::string_view text) {
    int units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        units += (c >= 0xF0) ? 2 : 1;      // four-byte sequences are surrogate pairs
    }
    return units;
}

std::string ReplaceLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            // Steps over the "n" as well, so the pair becomes one character. A backslash at the
            // very end, or before another letter, is copied as it is.
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// When the hub belongs to `world` its answer is final, even a null one; the scan runs only when no
// such hub is found. The world check keeps a game running in another world from answering for this
// one.
UI_SpeakToPlay* FindConversation(Engine::World* world, int ai) {
    if (!world || ai <= 0) return nullptr;
    // The hub keeps the map of its conversations; without a hub (a conversation opened on its
    // own) the world's screens are searched.
    if (GameMain* game = GameMain::Ins; game && game->gameObject()->world() == world)
        if (auto* hub = dynamic_cast<ceshisMain*>(game->tmpADDpLAYCeShi))
            return hub->Conversation(ai);
    // A std::function, because the lambda has to call itself. The walk is depth first and tests an
    // object before its children, so the first match in root order wins.
    std::function<UI_SpeakToPlay*(Engine::GameObject*)> scan =
        [&](Engine::GameObject* object) -> UI_SpeakToPlay* {
        if (auto* screen = object->GetComponent<UI_SpeakToPlay>())
            if (screen->AiID() == ai) return screen;
        for (const auto& child : object->children())
            if (auto* found = scan(child.get())) return found;
        return nullptr;
    };
    for (const auto& root : world->roots())
        if (auto* found = scan(root.get())) return found;
    return nullptr;
}

// A missing screen or a script that is not loaded ends in the same log line as a bad position;
// without a screen the line names character 0. Callers must test for null and skip their step.
const SpeakAiAndPlayer* NodeAt(const UI_SpeakToPlay* screen, int chapter, int section, int node,
                               std::string_view who, std::string_view field) {
    const SpeakAiAndPlayer* found =
        (screen && screen->tmpAllData) ? screen->tmpAllData->Node(chapter, section, node) : nullptr;
    if (!found) {
        Engine::Log::Error(
            std::string(who) + ": character " + std::to_string(screen ? screen->AiID() : 0) +
            " has no node at (" + std::to_string(chapter) + ", " + std::to_string(section) + ", " +
            std::to_string(node) + ") for `" + std::string(field) + "`; the step is skipped");
    }
    return found;
}

bool ImageInSet(const GameMain* gameMain, int ai, int image, std::string_view who,
                const std::string& position) {
    // Stays null both without a game and for a character that has no entry, so these cases fail
    // like an index outside the set, and the log line then reports 0 pictures.
    const PlayImageConfig* set = nullptr;
    if (gameMain) {
        auto it = gameMain->tmpAllAiImageNumber.find(ai);
        if (it != gameMain->tmpAllAiImageNumber.end()) set = it->second.get();
    }
    if (set && set->Image(image)) return true;
    Engine::Log::Error(std::string(who) + ": `IDToGo` " + std::to_string(image) + " of character " +
                       std::to_string(ai) + " at " + position + " is outside its image set (" +
                       std::to_string(set ? set->AllImage.size() : 0) +
                       " pictures); the picture stays locked");
    return false;
}

void SetShown(Engine::Component* widget, bool shown) {
    if (widget && widget->gameObject()) widget->gameObject()->SetActive(shown);
}

void ShowTyping(const Engine::Ref<Engine::Image>& typing, const Engine::Ref<Engine::Image>& body,
                bool typingShown) {
    // Only the Image components are switched, not their objects as SetShown does; deactivating the
    // body's object would hide the label with it.
    if (typing) typing->SetEnabled(typingShown);
    if (body) body->SetEnabled(!typingShown);
}

void ShowAvatar(const Engine::Ref<Engine::Image>& avatar, const std::string& picture) {
    Engine::Image* image = avatar.Get();
    if (!image) return;
    // The tween starts from the scale the avatar has now, so growth is visible only if the avatar
    // was smaller than full size before the call.
    Engine::Tweens::Scale(image->rectTransform(), {1, 1, 1}, 0.35f);
    SetShown(image, true);
    image->SetSprite(picture);
}

void ShowAvatarAtOnce(const Engine::Ref<Engine::Image>& avatar, const std::string& picture) {
    Engine::Image* image = avatar.Get();
    if (!image) return;
    // Sets the end scale directly, so a bubble that comes back into view does not play the growth
    // again.
    image->rectTransform()->SetLocalScale({1, 1, 1});
    SetShown(image, true);
    image->SetSprite(picture);
}

float StaggerStepSeconds(const GameMain* game) {
    return game && game->tmpME ? game->tmpME->AiTimeToGetSpeakS : 0.0f;
}

// Reads the digits after the first underscore and stops at the next other character: "UIToAi_7_3"
// gives 7, "UIToAi_12" gives 1 * 10 + 2 = 12. An underscore with no digit after it gives 0.
int BubbleNumber(const Engine::GameObject* bubble) {
    if (!bubble) return 0;
    const std::string& name = bubble->name();
    const size_t underscore = name.find('_');
    if (underscore == std::string::npos) return 0;
    int n = 0;
    for (size_t i = underscore + 1; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i)
        n = n * 10 + (name[i] - '0');
    return n;
}

void OpenProfileCard(int first, int second, const UI_SpeakToPlay* from) {
    if (!UIPanelToshowPlayerAi::ins) {
        Engine::Log::Error("the profile card of character " + std::to_string(first) +
                           " cannot open: there is no profile card (UIPanelToshowPlayerAi)");
        return;
    }
    UIPanelToshowPlayerAi::ins->CanGoBickToShow(first, second, 1,
                                                from ? from->tmpCeshiMain.Get() : nullptr);
}

void RebuildNow(Engine::Component* body) {
    if (!body || !body->gameObject()) return;
    Engine::GameObject* object = body->gameObject();
    Engine::RectTransform* rect = object->rectTransform();
    // The search has to reach a hidden label too, since a hidden label is what shrinks the body to
    // width 0 below.
    const Engine::Text* label = object->GetComponentInChildren<Engine::Text>(true);
    const Engine::LayoutElement* widest = object->GetComponent<Engine::LayoutElement>();
    // sizeDelta.x is the width itself only while both x anchors are equal; on a stretched body it
    // is a difference from the parent's width, so such a body is left alone.
    if (label && widest && widest->preferredWidth() > 0 &&
        rect->anchorMin().x == rect->anchorMax().x) {
        const Engine::RectTransform* labelRect = label->rectTransform();
        // For a label stretched across its body with insets of 20 and 24, offsetMin.x is 20 and
        // offsetMax.x is -24, which gives margins of 44.
        const float margins = labelRect->offsetMin().x - labelRect->offsetMax().x;
        // With a preferred width of 400 and margins of 44, a text 120.3 wide gives 121 + 44 = 165,
        // and one 500 wide is held at 400. Rounding up keeps the label from being a fraction too
        // narrow, which would wrap its last word.
        const float width =
            !label->gameObject()->activeSelf()
                ? 0.0f
                : std::max(margins, std::min(widest->preferredWidth(),
                                             std::ceil(label->preferredWidth()) + margins));
        rect->SetSizeDelta({width, rect->sizeDelta().y});
    }
    // Comes after the width is set, because the rebuild lays out the content within that width.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// Measures without changing a widget. The label's direct parent is taken as the body, so the label
// must sit right below the object that carries the LayoutElement.
float WrappedTextHeight(const Engine::RectTransform* bubble, const Engine::Text* label,
                        std::string_view shownText) {
    if (!bubble || !label || !label->gameObject()) return 0;
    const Engine::RectTransform* labelRect = label->rectTransform();
    const Engine::GameObject* body = label->gameObject()->parent();
    const Engine::LayoutElement* widest =
        body ? body->GetComponent<Engine::LayoutElement>() : nullptr;
    const float margins = labelRect->offsetMin().x - labelRect->offsetMax().x;
    // Sizes only: rectSize() gives rect()'s size without walking to the root for positions.
    const Engine::Vector2 labelSize = labelRect->rectSize();
    const float wrap =
        widest && widest->preferredWidth() > 0 ? widest->preferredWidth() - margins : labelSize.x;
    // Everything of the bubble's height that is not its label (body insets, label margins).
    const float around = bubble->rectSize().y - labelSize.y;
    // The wrap width is kept at 1 or more in case the margins use up the whole width. With a
    // bubble 100 tall and a label 60 tall, `around` is 40, so a text 95.2 tall needs 96 + 40 =
    // 136. A label taller than its bubble adds nothing.
    const float text = Engine::PreferredTextSize(shownText, label->Style(), std::max(wrap, 1.0f)).y;
    return std::ceil(text) + std::max(around, 0.0f);
}

// The two measures need different forms of the text: CountN the written breaks, WrappedTextHeight
// the real ones. With a base of 100 and a line height of 40, one written break gives 140; if the
// wrapped text needs 150, the row gets 150.
float TextRowHeight(float baseHeight, int lineHeight, const Engine::RectTransform* row,
                    const Engine::Text* label, const std::string& text) {
    return std::max(baseHeight + static_cast<float>(lineHeight * ConversationText::CountN(text)),
                    WrappedTextHeight(row, label, ReplaceLineBreaks(text)));
}

// The trace lines below go out as fields (Trace::Field): nothing is built while no trace is
// attached, and a listener reads them where they stand.
namespace {
// Only ever grows, so a tool that wants the bubbles of one stretch compares two readings.
uint64_t bubblesShown = 0;
}

uint64_t BubblesShown() {
    return bubblesShown;
}

void TraceBubble(int ai, int n, std::string_view kind, std::string_view phase,
                 const std::string* text) {
    // Counted before and apart from the emit, so the count holds with no trace attached.
    if (phase == "shown") ++bubblesShown;
    // A null `text` leaves the field out, while an empty string still writes it as empty.
    if (text)
        Engine::Trace::Emit(
            "bubble", {{"ai", ai}, {"n", n}, {"kind", kind}, {"phase", phase}, {"text", *text}});
    else
        Engine::Trace::Emit("bubble", {{"ai", ai}, {"n", n}, {"kind", kind}, {"phase", phase}});
}

void TracePanel(std::string_view name, std::string_view state, int ai) {
    if (ai != 0)
        Engine::Trace::Emit("panel", {{"name", name}, {"state", state}, {"ai", ai}});
    else
        Engine::Trace::Emit("panel", {{"name", name}, {"state", state}});
}

}  // namespace ConversationWidgets
