/*
 * Draws a number of any length with one image per digit. SetValue passes a changed value to
 * Redraw, which collects the child images once, creates those still lacking, places each through
 * DigitX and disables the surplus.
 */
#include "OrinBasic/UI/UINumberX.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"

namespace OrinBasic::UI {

void UINumberX::SetValue(int64_t value) {
    if (value == _value) return;
    _value = value;
    Redraw();
}

// With space 20 and three digits, right gives -40, -20, 0; centre -20, 0, 20; left 0, 20, 40.
float UINumberX::DigitX(size_t k, size_t n) const {
    const float fk = static_cast<float>(k), fn = static_cast<float>(n);
    switch (align) {
        case AlignTypeX::rihgt:
            return space * (fk + 1 - fn);
        case AlignTypeX::center:
            return space * (fk - (fn * 0.5f - 0.5f));
        case AlignTypeX::left:
            return space * fk;
    }
    return 1;
}

void UINumberX::Redraw() {
    NumFont* f = font.Get();
    if (!f) {
        Engine::Log::Warning("UINumberX on '" + gameObject()->Path() +
                             "' has no `font`; set it to a NumFont to show digits");
        return;
    }
    Engine::GameObject* self = gameObject();
    if (!inited) {
        inited = true;
        numbers.clear();
        for (auto& child : self->children())
            if (auto* image = child->GetComponent<Engine::Image>()) numbers.emplace_back(image);
    }
    std::vector<int> digits = splitNum(std::max<int64_t>(0, _value));
    const size_t n = digits.size();
    // The row only grows. The added entries are empty, and the loop below creates an image for
    // each.
    if (numbers.size() < n) numbers.resize(n);
    for (size_t k = 0; k < n; ++k) {
        Engine::Image* image = numbers[k].Get();
        if (!image) {
            Engine::GameObject* o = self->world()->CreateGameObject(std::to_string(k), self);
            o->SetLayer(self->layer());
            o->rectTransform()->SetLocalScale({1, 1, 1});
            image = o->AddComponent<Engine::Image>();
            image->SetRaycastTarget(false);
            numbers[k] = image;
        }
        image->rectTransform()->SetLocalPosition({DigitX(k, n), 1, 1});
        // Needed because a shorter number may have disabled this image earlier.
        image->SetEnabled(true);
        image->SetSprite(f->NumSprite(digits[k]));
        image->SetNativeSize();
    }
    // Surplus images are disabled, not destroyed, so a longer number can use them again.
    for (size_t k = n; k < numbers.size(); ++k)
        if (Engine::Image* image = numbers[k].Get()) image->SetEnabled(false);
}

}  // namespace OrinBasic::UI
