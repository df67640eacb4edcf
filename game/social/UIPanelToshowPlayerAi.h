#pragma once
// The profile card's entry point as the hub calls it.
#include "game/core/UImain.h"

class UIPanelToshowPlayerAi : public UImain {
public:
    static UIPanelToshowPlayerAi* ins;
    void CanGoBickToShow(int IDOne, int IDTwo, int type, UImain* hub);
};
