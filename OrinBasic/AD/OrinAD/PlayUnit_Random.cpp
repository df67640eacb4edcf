/*
 * Picks items through an index array redrawn for each cycle.
 */
#include "OrinBasic/AD/OrinAD/PlayUnit_Random.h"

#include "OrinBasic/Common/CommonTool.h"

namespace OrinBasic::AD::OrinAD {

void PlayUnit_Random::NextItem() {
    if (playlist.empty()) return;
    const size_t n = playlist.size();
    // With 3 items, a draw falls at playcount 0, 3 and 6; a changed playlist size forces one,
    // since old indexes may not fit.
    if (playcount % n == 0 || indexarr.size() != n) {
        indexarr = Common::CommonTool::RandomNums(static_cast<int>(n), static_cast<int>(n));
        curindex = 0;
    }
    ++playcount;
    curitem = playlist[static_cast<size_t>(indexarr[curindex % n])];
    curindex = (curindex + 1) % n;
}

}  // namespace OrinBasic::AD::OrinAD
