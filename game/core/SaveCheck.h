#pragma once
// The later start's look at values the game keeps in the save: the save file is outside input
// (a user can edit it, `orin-chat save set` writes any value), so values out of their range are
// brought back into it, and a position that disagrees with its reply list is reported, each in
// one log line.
//   - The energy "StartDianNumber_" lies within 0 to 100: a value outside is set to the nearer
//     end.
//   - A position "PlayerInNowLeves_<id>" = "C|entries" agrees with the reply list
//     "PlayerIDLevel_<id>_C" where that key exists: "0|0" with an empty list (not started), the
//     list itself, or a jump's single entry -2_section_node. Anything else (entries duplicated,
//     thousands of entries the list does not hold) is reported; the conversation still restores
//     from the position, as it always has.
#include <string>

#include "engine/storage/KeyValueStore.h"

class SaveCheck {
public:
    static constexpr int kMinEnergy = 0;
    static constexpr int kMaxEnergy = 100;

    static void Run(Engine::KeyValueStore& store);

    // "" when `position` agrees with `list` (the reply list of its chapter), else why not.
    static std::string PositionProblem(const std::string& position, const std::string& list);
};
