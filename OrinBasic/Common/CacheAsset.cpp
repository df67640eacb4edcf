#include "OrinBasic/Common/CacheAsset.h"

namespace OrinBasic::Common {

void CacheAsset::OnLoad() {
    _ass = assets_.LoadSync(Path);
    Take();
}

void CacheAsset::Take() {
    const bool wanted = _ass->hasAsset() && (!Type || *Type == _ass->kind());
    if (wanted) {
        asset = _ass;
        SetError(std::nullopt);
    } else {
        asset = nullptr;
        SetError("no asset");
    }
}

void CacheAsset::OnUnload() {
    if (_ass) assets_.Unload(_ass);
    _ass = nullptr;
    asset = nullptr;
}

}  // namespace OrinBasic::Common
