#pragma once
// What a component tells the layout system about the size its object wants. Values are canvas
// units; a negative value means "no opinion" (only LayoutElement uses that). The layout system
// calls CalculateLayoutInputHorizontal before reading the widths and CalculateLayoutInputVertical
// (after the widths were set) before reading the heights, always children before parents, and
// only for elements that were marked since they were last measured: an element marks itself
// (UIBehaviour::SetLayoutDirty) whenever something its sizes depend on changes (text, font size,
// the picture ...); a change of its rect marks it by itself.
#include <cstdint>

namespace Engine {

class ILayoutElement {
public:
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return 0; }
    virtual float preferredWidth() const { return 0; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return 0; }
    virtual float preferredHeight() const { return 0; }
    virtual float flexibleHeight() const { return -1; }
    // Among several elements on one object the highest priority with an opinion wins.
    virtual int layoutPriority() const { return 0; }

protected:
    ~ILayoutElement() = default;
};

}  // namespace Engine
