#pragma once
// Shows every item of its position once per cycle, each cycle in a fresh random order.
#include <vector>

#include "OrinBasic/AD/OrinAD/PlayUnit.h"

namespace OrinBasic::AD::OrinAD {

class PlayUnit_Random final : public PlayUnit {
public:
    size_t curindex = 0;
    std::vector<int> indexarr;
    size_t playcount = 0;

protected:
    void NextItem() override;
};

}  // namespace OrinBasic::AD::OrinAD
