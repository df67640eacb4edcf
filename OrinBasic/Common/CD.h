#pragma once
// One cooldown of CDMgr, measured in real time since start-up (pausing and time scaling do not
// touch it).
#include "engine/core/Delegate.h"

namespace OrinBasic::Common {

class CD {
public:
    Engine::Delegate<void()> OnCDOver;
    float time = 0;
    float startTime = 0;
    float cur = 0;  // kept with the cooldown; nothing reads it
    bool isOver = false;

    // Arms or re-arms: `time` seconds from now.
    void SetDate(float t, float c);
    // Seconds left (negative once overdue).
    float LeftTime() const;
    // Fraction left; 0 for a cooldown of length 0.
    float Percent() const;
    // Sends the notice once the time has run out.
    void Update();
};

}  // namespace OrinBasic::Common
