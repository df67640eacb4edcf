#pragma once
// An invisible input catcher: draws nothing and still receives pointer rays. The UI manager's
// screen mask is one.
#include "engine/core/Reflection.h"
#include "engine/ui/InvisibleGraphic.h"

namespace OrinBasic::UI {

class Empty4Raycast : public Engine::InvisibleGraphic {
public:
    Empty4Raycast() = default;
    std::string_view TypeName() const override { return "Empty4Raycast"; }

    static void Reflect(Engine::TypeBuilder<Empty4Raycast>& t) {
        t.Name("Empty4Raycast").Base<Engine::InvisibleGraphic>();
    }
};

}  // namespace OrinBasic::UI
