/*
 * Compares the stored leave time with the current time and writes energy only when every condition
 * holds; each early return leaves it untouched.
 */
#include "game/core/OfflineRefill.h"

#include <optional>

#include "game/core/FenAllData.h"

bool OfflineRefill::AddDian(int TmpOneTiem, const Engine::DateTime& now) {
    std::optional<Engine::DateTime> left = FenAllData::ShowDisTimeAsDate();
    if (!left) return false;
    // Both sides at the precision of the stored text.
    std::optional<Engine::DateTime> current = Engine::DateTime::Parse(now.ToString());
    if (!current) return false;
    int hours = FenAllData::GetSubHours(*left, *current);
    // On a later start, 7 hours away with energy 30 passes; 5 hours does not.
    if (TmpOneTiem <= 0 || hours < HoursAway || FenAllData::ShowNumberToDian() >= Energy)
        return false;
    FenAllData::ChangeDianNumber2(Energy);
    // Reading back makes true mean the store now holds 50.
    return FenAllData::ShowNumberToDian() == Energy;
}
