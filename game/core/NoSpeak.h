#pragma once
// Payload of a no-reply node (kind 7): the character's last lines of the chapter and how the
// chapter ends.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

struct NoSpeak {
    std::vector<std::string> AiSpeakOut;
    bool CanShowWin = false;  // which variant of the end panel shows
    int32_t CanWin = 0;       // 1: the chapter ends as a win; anything else: as a loss

    static void Reflect(Engine::TypeBuilder<NoSpeak>& t) {
        t.Field("AiSpeakOut", &NoSpeak::AiSpeakOut)
            .Field("CanShowWin", &NoSpeak::CanShowWin)
            .Field("CanWin", &NoSpeak::CanWin);
    }
};
