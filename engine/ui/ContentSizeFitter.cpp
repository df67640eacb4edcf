#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
    if (mode == FitMode::MinSize)
        RectTransformUtility::SetSizeWithCurrentAnchors(
            rectTransform(), axis, LayoutUtility::GetMinSize(rectTransform(), axis));
    else if (mode == FitMode::PreferredSize)
        RectTransformUtility::SetSizeWithCurrentAnchors(
            rectTransform(), axis, LayoutUtility::GetPreferredSize(rectTransform(), axis));
}

}  // namespace Engine
