#pragma once
// Payload of a breakpoint node (kind 6); the game reads nothing of it.
#include <cstdint>

#include "engine/core/Reflection.h"

struct StopButton {
    int32_t tmpQ = 0;

    static void Reflect(Engine::TypeBuilder<StopButton>& t) { t.Field("tmpQ", &StopButton::tmpQ); }
};
