/*
 * Supplies what a drawable does until a subclass overrides it: it paints nothing, accepts every
 * hit, and on enabling has a Button on its own object apply its tint.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"

namespace Engine {

Color Graphic::DrawColor() const {
    return {color_.r * transitionTint_.r, color_.g * transitionTint_.g,
            color_.b * transitionTint_.b, color_.a * transitionTint_.a};
}

void Graphic::OnEnable() {
    if (Button* button = GetComponent<Button>()) button->ApplyTint();
}

void Graphic::Draw(Renderer&, const DrawItem&) {}

bool Graphic::IsRaycastLocationValid(Vector2, const DrawItem&) const {
    return true;
}

}  // namespace Engine
