#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutHash.h"

namespace Engine {

uint64_t LayoutElement::LayoutInputHash() const {
    return LayoutHash()
        .Add(ignoreLayout_)
        .Add(minWidth_)
        .Add(minHeight_)
        .Add(preferredWidth_)
        .Add(preferredHeight_)
        .Add(flexibleWidth_)
        .Add(flexibleHeight_)
        .value();
}

}  // namespace Engine
