#pragma once
// Which adapter operation an event on its way through the dispatcher goes to.
#include <cstdint>

namespace InformationCollection {

enum class FunctionStructEnum : int32_t {
    SendEvent_KEY = 0,
    SendEvent_KEY_VALUE = 1,
    SendEvent_DICT = 2,
    BuyEvent = 3,
};

}  // namespace InformationCollection
