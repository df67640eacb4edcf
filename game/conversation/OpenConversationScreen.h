#pragma once
// Creates the conversation screen of one character the way its hub list item does: opens the
// template Define::UIToSpeak through the UI manager (one screen per call, not single-instance),
// parks it at local (773, 0, 0), sets its script, hub and list item, and `ShowMeToO` false.
// With `slideIn` it then slides in as a tap on the list item does: the screen to local x 0 and
// the hub (when given) to x -773, each over 0.5 seconds, and `ShowMeToO` true.
//
// Returns null (one log line) when the game has no UI manager or the template does not load. The
// screen starts on the next frame and rebuilds the character's transcript from the save store.
class GameMain;
class UImain;
class UI_SpeakToPlay;
struct PlayerNumberConfig;

UI_SpeakToPlay* OpenConversationScreen(GameMain& gameMain, const PlayerNumberConfig& script,
                                       UImain* hub, UImain* listItem, bool slideIn);
// As above for the loaded script of character `ai` (GameMain::CanGoLevelsLoad); null (one log
// line) when that script cannot be loaded.
UI_SpeakToPlay* OpenConversationScreen(GameMain& gameMain, int ai, bool slideIn = true);
// Slides an opened screen in (as a tap on its list item does).
void SlideConversationIn(UI_SpeakToPlay& screen);
