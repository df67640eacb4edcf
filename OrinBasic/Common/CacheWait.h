#pragma once
// A cache entry that loads nothing and is done after `frame` polls; a gradual clear waits as many
// frames after unloading it.
#include <cstdint>
#include <string>

#include "OrinBasic/Common/CacheBase.h"

namespace OrinBasic::Common {

class CacheWait final : public CacheBase {
public:
    CacheWait(std::string key, int32_t frame) : CacheBase(std::move(key)), _frame(frame) {}

    bool IsDone() override { return ++curframe >= _frame; }
    int32_t UnloadWait() const override { return _frame; }

    int32_t _frame;
    int32_t curframe = 0;
};

}  // namespace OrinBasic::Common
