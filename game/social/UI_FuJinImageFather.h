#pragma once
// The nearby map's entry point as the hub calls it.
#include "game/core/UImain.h"

class UI_FuJinImageFather : public UImain {
public:
    void CanShowAddChangeMap();
};
