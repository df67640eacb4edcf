/*
 * Draws a number into a fixed row of image slots. SetValue stores a changed value and calls
 * Redraw, which takes the digits from splitNum and visits every slot, so pictures left from a
 * longer number are replaced or hidden.
 */
#include "OrinBasic/UI/UINumber.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace OrinBasic::UI {
namespace {

void Show(Engine::Image* slot, const std::string& sprite) {
    slot->gameObject()->SetActive(true);
    slot->SetSprite(sprite);
}

void Hide(Engine::Image* slot) {
    slot->gameObject()->SetActive(false);
}

}  // namespace

void UINumber::SetValue(int64_t value) {
    if (value == _value) return;
    _value = value;
    Redraw();
}

void UINumber::Redraw() {
    NumFont* f = font.Get();
    if (!f) {
        Engine::Log::Warning("UINumber on '" + gameObject()->Path() +
                             "' has no `font`; set it to a NumFont to show digits");
        return;
    }
    std::vector<int> digits = splitNum(std::max<int64_t>(0, _value));
    const size_t slots = numbers.size();
    const size_t n = std::min(digits.size(), slots);
    for (size_t i = 0; i < slots; ++i) {
        Engine::Image* slot = numbers[i].Get();
        // An empty slot still counts as a position: its digit is left out and the others do not
        // move up.
        if (!slot) continue;
        if (align == AlignType::left) {
            if (i < n)
                Show(slot, f->NumSprite(digits[i]));
            else
                Hide(slot);
        } else {
            // With 5 slots and 42, lead is 3: slots 3 and 4 show 4 and 2. As n never exceeds
            // slots, this cannot wrap below 0.
            const size_t lead = slots - n;
            if (i >= lead)
                Show(slot, f->NumSprite(digits[i - lead]));
            else if (showZreo)
                Show(slot, f->NumSprite(0));
            else
                Hide(slot);
        }
    }
}

}  // namespace OrinBasic::UI
