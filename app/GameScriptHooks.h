#pragma once
// The game's actions for the script commands `open`, `back` and `choose` (ScriptHooks.h).
#include "app/ScriptHooks.h"

namespace OrinChat {

class GameScriptHooks {
public:
    static void Install(ScriptHooks& hooks);
};

}  // namespace OrinChat
