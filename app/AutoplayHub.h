#pragma once
// What autoplay needs of the hub, in one place: how a pending friend request is accepted (its
// video taken) and how the player leaves a chapter's end panel.
// The hub itself lists the characters, creates their conversation screens and receives the
// friend-request events, as in a normal run.
#include <vector>

class GameMain;
class UI_SpeakToPlay;
class ceshisMain;

namespace OrinChat {

class AutoplayHub {
public:
    // The characters a first start lists.
    static const std::vector<int>& StartCharacters();
    // The game's hub, or null before it opened.
    static ceshisMain* Hub(GameMain& game);
    // The pending friend requests of the save store, in the order they came.
    static std::vector<int> Pending();
    // Accepts a pending friend request as its list item's video does: the hub adds the
    // character to the message list. False (one log line) without a hub.
    static bool AcceptPending(GameMain& game, int id);
    // The player leaves the end panel of the screen's chapter towards the next chapter.
    static void LeaveChapterEnd(UI_SpeakToPlay& screen);
    // The conversation screen of character `id`, or null.
    static UI_SpeakToPlay* Screen(int id);
};

}  // namespace OrinChat
