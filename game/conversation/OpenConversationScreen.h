#pragma once
// Creates the conversation screen of one character, as its hub messages-list item does when it
// starts: opens the template Define::UIToSpeak through the UI manager (one screen per call, not
// single-instance), parks it at local (773, 0, 0), sets its script, hub and list item, and
// `ShowMeToO` false. With `slideIn` it then slides in as a tap on the list item does.
//
// Returns null (one log line) when the game has no UI manager or the template does not load. The
// screen starts on the next frame and rebuilds the character's transcript from the save store.
class GameMain;
class UIButtonToGo;
class UI_SpeakToPlay;
class ceshisMain;
struct PlayerNumberConfig;

UI_SpeakToPlay* OpenConversationScreen(GameMain& gameMain, const PlayerNumberConfig& script,
                                       ceshisMain* hub, UIButtonToGo* listItem, bool slideIn);
// As above for the loaded script of character `ai` (GameMain::CanGoLevelsLoad), with the
// bootstrap's hub and no list item: a conversation on its own, for tools and tests that run
// without the hub's lists. Null (one log line) when that script cannot be loaded.
UI_SpeakToPlay* OpenConversationScreen(GameMain& gameMain, int ai, bool slideIn = true);
// Slides an opened screen in (the screen to local x 0 and its hub to x -773, each over 0.5
// seconds, `ShowMeToO` true), as a tap on its list item does.
void SlideConversationIn(UI_SpeakToPlay& screen);
