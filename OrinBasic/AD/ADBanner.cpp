/*
 * Keeps a shown banner changing: the timer starts a load, and the finished load plays itself and
 * sets the timer again.
 */
#include "OrinBasic/AD/ADBanner.h"

#include <limits>

#include "engine/core/Time.h"

namespace OrinBasic::AD {

void ADBanner::__OnUpdate() {
    ADBase::__OnUpdate();
    if (!IsPlaying()) return;
    if (static_cast<float>(Engine::Time::realtimeSinceStartup()) > swithTimer) {
        // Keeps later frames from calling Load until OnLoadOver sets a time.
        swithTimer = std::numeric_limits<float>::max();
        Load();
    }
}

void ADBanner::OnLoadOver(const std::string& error) {
    ADBase::OnLoadOver(error);
    if (error.empty() && IsPlaying()) {
        swithTimer = static_cast<float>(Engine::Time::realtimeSinceStartup()) + minSwithDur;
        RefreshAD();
    }
}

}  // namespace OrinBasic::AD
