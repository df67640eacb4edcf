/*
 * Splits a number by repeated division by 10, lowest digit first, then reverses: 305 gives 5, 0,
 * 3, then 3, 0, 5.
 */
#include "OrinBasic/UI/UINumBase.h"

#include <algorithm>

namespace OrinBasic::UI {

std::vector<int> UINumBase::splitNum(int64_t num) {
    std::vector<int> digits;
    if (num <= 0) return {0};
    for (; num > 0; num /= 10)
        digits.push_back(static_cast<int>(num % 10));
    std::reverse(digits.begin(), digits.end());
    return digits;
}

}  // namespace OrinBasic::UI
