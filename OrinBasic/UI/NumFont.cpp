/*
 * Maps digits to their picture paths by collecting the ten fields into an array indexed by digit.
 */
#include "OrinBasic/UI/NumFont.h"

namespace OrinBasic::UI {

const std::string& NumFont::NumSprite(int num) const {
    // Static, so the reference returned for a value outside 0 to 9 stays valid.
    static const std::string none;
    const std::array<const std::string*, 10> slots = {&num_0, &num_1, &num_2, &num_3, &num_4,
                                                      &num_5, &num_6, &num_7, &num_8, &num_9};
    return num >= 0 && num <= 9 ? *slots[static_cast<size_t>(num)] : none;
}

void NumFont::SetSprite(const std::string& num, std::string sprite) {
    // The length check rejects "" and "10"; "7" gives slot 7.
    if (num.size() != 1 || num[0] < '0' || num[0] > '9') return;
    *Slots()[static_cast<size_t>(num[0] - '0')] = std::move(sprite);
}

void NumFont::OnDestroy() {
    for (std::string* s : Slots())
        s->clear();
}

}  // namespace OrinBasic::UI
