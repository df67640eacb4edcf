#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
    if (mode != FitMode::MinSize && mode != FitMode::PreferredSize) return;
    // The layout pass measured this object just before it asks its self controllers to fit.
    LayoutUtility::Sizes sizes = LayoutUtility::CachedSizes(rectTransform(), axis);
    RectTransformUtility::SetSizeWithCurrentAnchors(
        rectTransform(), axis, mode == FitMode::MinSize ? sizes.min : sizes.preferred);
}

}  // namespace Engine
