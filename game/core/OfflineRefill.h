#pragma once
// The energy refill for time spent away, applied once at start-up (the bootstrap's AddDian):
// after a later start that comes 6 hours or more after the stored leave time, energy below 50 is
// raised to 50. Energy of 50 or more stays as it is; the refill never lowers energy.
//
// No refill happens on a first start, without a stored leave time, with an empty one, or with one
// that cannot be read back as a date-time (that case is logged once by the save store).
#include "engine/core/DateTime.h"

class OfflineRefill {
public:
    static constexpr int HoursAway = 6;
    static constexpr int Energy = 50;

    // `TmpOneTiem` is the start counter of the save store's start-up check (0 on a first start);
    // `now` the current local date-time (Engine::Time::LocalNow()). Returns whether the energy was
    // raised.
    static bool AddDian(int TmpOneTiem, const Engine::DateTime& now);
};
