#pragma once
// A cache entry that loads an asset asynchronously: done in the first poll after the load
// completed. Unloading while it loads cancels the load.
#include <cstdint>
#include <string>

#include "OrinBasic/Common/CacheAsset.h"

namespace OrinBasic::Common {

class CacheAssetAsync final : public CacheAsset {
public:
    using CacheAsset::CacheAsset;

    void OnLoad() override;
    bool IsDone() override;

    // 1 loading (or not started), 2 done.
    int32_t state = 1;
};

}  // namespace OrinBasic::Common
