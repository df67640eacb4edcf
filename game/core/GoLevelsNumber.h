#pragma once
// One chapter of a script.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "game/core/GoLeveOne.h"

struct GoLevelsNumber {
    int32_t key = 0;           // the chapter's index in Allleves (kept equal by ContentRenumber)
    std::string LevesToOther;  // title card shown with the chapter's first node; empty: none
    std::vector<GoLeveOne> allLevesSpeak;
    int32_t NumberToDian = 0;  // energy charged by the chapter's first reply
    float timeToNext = 0;      // seconds from leaving the end panel to the next chapter

    static void Reflect(Engine::TypeBuilder<GoLevelsNumber>& t) {
        t.Field("key", &GoLevelsNumber::key)
            .Field("LevesToOther", &GoLevelsNumber::LevesToOther)
            .Field("allLevesSpeak", &GoLevelsNumber::allLevesSpeak)
            .Field("NumberToDian", &GoLevelsNumber::NumberToDian)
            .Field("timeToNext", &GoLevelsNumber::timeToNext);
    }
};
