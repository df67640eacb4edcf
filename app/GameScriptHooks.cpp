#include "app/GameScriptHooks.h"

namespace OrinChat {

void GameScriptHooks::Install(ScriptHooks& hooks) {
    // The game has no conversation screen yet: the three commands say so.
    auto missing = [](int) {
        return ScriptHookResult::Missing("not available: no conversation screen");
    };
    hooks.Set(ScriptHooks::kOpen, missing);
    hooks.Set(ScriptHooks::kBack, missing);
    hooks.Set(ScriptHooks::kChoose, missing);
}

}  // namespace OrinChat
