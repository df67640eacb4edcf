#pragma once
// A component that sets rect sizes and positions during a layout rebuild: widths first (parents
// before children), then heights. A self controller (ContentSizeFitter) sizes its own rect; a
// layout group places its children. A controller marks its layout dirty when a setting changes
// (UIBehaviour::SetLayoutDirty).
#include <cstdint>

namespace Engine {

class ILayoutController {
public:
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

protected:
    ~ILayoutController() = default;
};

class ILayoutSelfController : public ILayoutController {
protected:
    ~ILayoutSelfController() = default;
};

class ILayoutGroup : public ILayoutController {
protected:
    ~ILayoutGroup() = default;
};

}  // namespace Engine
