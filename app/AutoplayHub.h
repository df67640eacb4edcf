#pragma once
// What autoplay needs of the hub, in one place: which characters are listed and how their
// conversation screens are created, how a friend request is accepted, and how the player leaves
// a chapter's end panel. Today these go through the save store and OpenConversationScreen
// directly; a hub or an end panel that does the same things replaces the bodies of these
// functions and nothing else.
#include <vector>

class GameMain;
class UI_SpeakToPlay;

namespace OrinChat {

class AutoplayHub {
public:
    // The characters a first start lists.
    static const std::vector<int>& StartCharacters();

    // On a first start (an empty message list) the start characters whose scripts load join
    // the save's message list; then every listed character gets its conversation screen, off
    // screen, as its list item creates it. Returns the characters with a screen.
    static std::vector<int> OpenListed(GameMain& game);
    // Adds character `id` to the message list and creates its screen, as the hub does for an
    // accepted friend request. False (one log line) when its script does not load. A character
    // listed already is left alone (true).
    static bool Add(GameMain& game, int id);
    // The pending friend requests of the save store, in the order they came.
    static std::vector<int> Pending();
    // Accepts a pending friend request (the video taken): it leaves the pending list and the
    // character is added.
    static bool AcceptPending(GameMain& game, int id);
    // The player leaves the end panel of `chapter` towards the next chapter.
    static void LeaveChapterEnd(UI_SpeakToPlay& screen, int chapter, int section, int node);
    // The conversation screen of character `id`, or null.
    static UI_SpeakToPlay* Screen(int id);
};

}  // namespace OrinChat
