#pragma once
// A message of the statistics service: it makes its body bytes, and can be filled from them.
#include <cstdint>
#include <optional>
#include <vector>

namespace OrinBasic::Common {

using Bytes = std::vector<uint8_t>;
// A body that may be absent ("null"), as opposed to present and empty.
using MaybeBytes = std::optional<Bytes>;

class IMessage {
public:
    virtual ~IMessage() = default;
    virtual void ToData(MaybeBytes& d) const = 0;
    virtual void FromData(const MaybeBytes& d) = 0;
};

}  // namespace OrinBasic::Common
