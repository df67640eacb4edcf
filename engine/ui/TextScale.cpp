/*
 * Keeps a world's text factor and, when it changes, walks the objects from the roots down to mark
 * each Text for layout; texts read the factor back through Of().
 */
#include "engine/ui/TextScale.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

void Relayout(GameObject* object) {
    if (auto* text = object->GetComponent<Text>()) text->Relayout();
    for (size_t i = 0; i < object->childCount(); ++i)
        Relayout(object->GetChild(i));
}

}  // namespace

void TextScale::SetFactor(float factor) {
    // Infinity fails the finite check, so it gives kMin rather than kMax.
    const float clamped = std::isfinite(factor) ? std::clamp(factor, kMin, kMax) : kMin;
    if (clamped == factor_) return;
    factor_ = clamped;
    for (const auto& root : world_.roots())
        Relayout(root.get());
}

float TextScale::Of(const World* world) {
    const TextScale* scale = world ? world->FindService<TextScale>() : nullptr;
    return scale ? scale->factor() : 1.0f;
}

}  // namespace Engine
