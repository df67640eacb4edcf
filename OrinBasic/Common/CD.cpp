#include "OrinBasic/Common/CD.h"

#include "engine/core/Time.h"

namespace OrinBasic::Common {

namespace {
float Now() {
    return static_cast<float>(Engine::Time::realtimeSinceStartup());
}
}  // namespace

void CD::SetDate(float t, float c) {
    time = t;
    cur = c;
    startTime = Now();
    isOver = false;
}

float CD::LeftTime() const {
    return time - (Now() - startTime);
}

float CD::Percent() const {
    return time == 0 ? 0 : LeftTime() / time;
}

void CD::Update() {
    if (isOver || time > Now() - startTime) return;
    isOver = true;
    OnCDOver();
}

}  // namespace OrinBasic::Common
