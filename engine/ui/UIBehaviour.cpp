#include "engine/ui/UIBehaviour.h"

namespace Engine {

void UIBehaviour::CheckDimensions(Vector2 size) {
    if (sizeKnown_ && NearlyEqual(size.x, lastSize_.x) && NearlyEqual(size.y, lastSize_.y)) return;
    sizeKnown_ = true;
    lastSize_ = size;
    OnRectTransformDimensionsChange();
}

}  // namespace Engine
