#pragma once
// Small helpers shared by the reply panel, the bubbles and the banner.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace Engine {
class Component;
class RectTransform;
class Text;
class GameObject;
class Image;
class World;
}  // namespace Engine
class GameMain;
class UI_SpeakToPlay;
struct SpeakAiAndPlayer;

namespace ConversationWidgets {

// What a character's bubble shows while the character types.
inline constexpr const char* kTyping = "正在输入中...";

// Number of UTF-16 code units of a UTF-8 text (characters outside the basic plane count two),
// the unit the typing time is measured in.
int Utf16Length(std::string_view text);
// Story texts write a line break as backslash and "n"; this turns each into a real one.
std::string ReplaceLineBreaks(std::string_view text);

// The conversation screen of character `ai` in `world`: the one the hub registered in its map
// `tmpAllSpeakToPlayer` when the game runs its hub, else the first such screen among the live
// objects of `world`. Null when none.
UI_SpeakToPlay* FindConversation(Engine::World* world, int ai);

// The node at a position of the screen's script; null, with one log line naming the character,
// the position and `field`, when the position is outside the script.
const SpeakAiAndPlayer* NodeAt(const UI_SpeakToPlay* screen, int chapter, int section, int node,
                               std::string_view who, std::string_view field);

// Whether `image` indexes character `ai`'s image set; otherwise one log line naming the
// character, the position and the field (`IDToGo`).
bool ImageInSet(const GameMain* gameMain, int ai, int image, std::string_view who,
                const std::string& position);

// Shows or hides the object of a widget; nothing when the reference is empty.
template <class T>
void SetShown(const Engine::Ref<T>& widget, bool shown);
void SetShown(Engine::Component* widget, bool shown);

// A character bubble's typing phase: the typing background drawn in place of the bubble's own
// (or the bubble's own again); the label stays. Empty references are skipped.
void ShowTyping(const Engine::Ref<Engine::Image>& typing, const Engine::Ref<Engine::Image>& body,
                bool typingShown);

// A character bubble's avatar appears: it takes the character's picture, shows and grows to
// full size over 0.35 s. Nothing when the reference is empty.
void ShowAvatar(const Engine::Ref<Engine::Image>& avatar, const std::string& picture);
// The avatar as ShowAvatar leaves it, at once (a bubble shown again after it was out of view).
void ShowAvatarAtOnce(const Engine::Ref<Engine::Image>& avatar, const std::string& picture);

// Seconds one stagger step waits before a bubble of a multi-message delivery starts typing
// (the player configuration's AiTimeToGetSpeakS; 0 before the configuration is loaded).
float StaggerStepSeconds(const GameMain* game);

// The bubble's number in its conversation: the creators name each bubble after its template
// with "_" and the running bubble number appended ("UIToAi_7_3"); 0 when the name has none.
int BubbleNumber(const Engine::GameObject* bubble);

// A tap on an avatar or a friend card opens the profile card of `first` (seen from the
// conversation of `second`, the screen `from`, whose hub goes with it) as type 1. Without a
// profile card one log line says so.
void OpenProfileCard(int first, int second, const UI_SpeakToPlay* from);

// Rebuilds the layout of a bubble body at once after its content changed. A body anchored to
// one side (both x anchors equal) with a LayoutElement takes the width of its label's text plus
// the label's margins, at most the element's preferred width, so a short message gets a small
// bubble, and a body whose label is hidden (a picture took its place) shrinks to nothing; other
// bodies keep their size.
void RebuildNow(Engine::Component* body);

// The height a text bubble needs for `shownText` (line breaks already real) in its label
// `label`: the text wrapped at the widest label the bubble can get (its body's LayoutElement
// preferred width less the label's margins; the label's own width when the body has none),
// plus what the bubble keeps around its label. 0 when there is no label. The creators make a
// bubble at least this tall, so a message that wraps onto more lines grows its bubble.
float WrappedTextHeight(const Engine::RectTransform* bubble, const Engine::Text* label,
                        std::string_view shownText);

// The height of a text row (a character's text bubble or the player's) showing `text` as
// written in the story (line breaks as backslash and "n"): its template's height `baseHeight`
// plus `lineHeight` per written line break, and at least what the text needs wrapped in `label`
// at the current text size (WrappedTextHeight).
float TextRowHeight(float baseHeight, int lineHeight, const Engine::RectTransform* row,
                    const Engine::Text* label, const std::string& text);

// {"ev":"bubble","ai":..,"n":..,"kind":..,"phase":..[,"text":..]}; a "shown" phase is also
// counted in BubblesShown.
void TraceBubble(int ai, int n, std::string_view kind, std::string_view phase,
                 const std::string* text = nullptr);
// The bubbles shown so far in this process (main thread): a tool counts them without
// listening to every bubble line.
uint64_t BubblesShown();
// {"ev":"panel","name":..,"state":..[,"ai":..]}; ai 0 is left out.
void TracePanel(std::string_view name, std::string_view state, int ai = 0);

template <class T>
void SetShown(const Engine::Ref<T>& widget, bool shown) {
    SetShown(static_cast<Engine::Component*>(widget.Get()), shown);
}

}  // namespace ConversationWidgets
