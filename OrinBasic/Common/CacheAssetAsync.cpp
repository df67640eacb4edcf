#include "OrinBasic/Common/CacheAssetAsync.h"

namespace OrinBasic::Common {

void CacheAssetAsync::OnLoad() {
    state = 1;
    _ass = assets_.LoadAsync(Path);
}

bool CacheAssetAsync::IsDone() {
    if (state == 2) return true;
    if (!_ass || !_ass->isDone()) return false;
    state = 2;
    Take();
    return true;
}

}  // namespace OrinBasic::Common
