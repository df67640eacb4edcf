#pragma once
// Shows the items of its position in list order, round and round.
#include "OrinBasic/AD/OrinAD/PlayUnit.h"

namespace OrinBasic::AD::OrinAD {

class PlayUnit_Order final : public PlayUnit {
public:
    size_t curindex = 0;

protected:
    void NextItem() override {
        if (playlist.empty()) return;
        curindex %= playlist.size();
        curitem = playlist[curindex];
        curindex = (curindex + 1) % playlist.size();
    }
};

}  // namespace OrinBasic::AD::OrinAD
