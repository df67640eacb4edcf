#pragma once
// The game's actions for the script commands `open`, `tab`, `back` and `choose` (ScriptHooks.h):
// `open` and `tab` tap the hub's messages-list item and tab button, `back` and `choose` the front
// conversation's back button and reply choice.
#include "app/ScriptHooks.h"

namespace OrinChat {

class GameScriptHooks {
public:
    static void Install(ScriptHooks& hooks);
};

}  // namespace OrinChat
