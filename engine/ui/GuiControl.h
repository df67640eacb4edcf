#pragma once
// Marks the object that draws one immediate-mode control (ImmediateGui.h), with the control's
// label: the driver taps such a control by its label like a button.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace Engine {

class GuiControl final : public Component {
public:
    std::string_view TypeName() const override { return "GuiControl"; }
    std::string label;
};

}  // namespace Engine
