#include "OrinBasic/UI/UINumGun.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace OrinBasic::UI {

void UINumGun::SetData(int32_t start, int32_t end, float time_) {
    startValue = start;
    endValue = end;
    if (time_ != -1) time = time_;
    if (UINumBase* n = num.Get()) n->SetValue(start);
}

void UINumGun::GunDong() {
    endTime = static_cast<float>(Engine::Time::time()) + time;
    open = true;
}

void UINumGun::Show(double fraction) {
    fraction = std::clamp(fraction, 0.0, 1.0);
    double value = startValue + (static_cast<double>(endValue) - startValue) * fraction;
    if (UINumBase* n = num.Get()) n->SetValue(static_cast<int64_t>(std::trunc(value)));
}

void UINumGun::Update() {
    if (!open) return;
    // No time to roll over (0 would divide by zero, and the NaN would become an int): the roll
    // is over at once.
    double fraction =
        time > 0 ? 1.0 - (endTime - Engine::Time::time()) / static_cast<double>(time) : 1.0;
    if (!(fraction < 1.0)) {
        fraction = 1.0;
        open = false;
    }
    Show(fraction);
}

}  // namespace OrinBasic::UI
