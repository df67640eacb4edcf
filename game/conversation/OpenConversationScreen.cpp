#include "game/conversation/OpenConversationScreen.h"

UI_SpeakToPlay* OpenConversationScreen(GameMain&, const PlayerNumberConfig&, UImain*, UImain*,
                                       bool) {
    return nullptr;
}
UI_SpeakToPlay* OpenConversationScreen(GameMain&, int, bool) {
    return nullptr;
}
void SlideConversationIn(UI_SpeakToPlay&) {}
