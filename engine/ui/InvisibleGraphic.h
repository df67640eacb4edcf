#pragma once
// A graphic that draws nothing and still stops pointer rays: an input catcher (a screen mask, a
// transparent tap area).
#include "engine/ui/Graphic.h"

namespace Engine {

class InvisibleGraphic : public Graphic {
public:
    InvisibleGraphic() = default;
    std::string_view TypeName() const override { return "InvisibleGraphic"; }

    static void Reflect(TypeBuilder<InvisibleGraphic>& t) {
        t.Name("InvisibleGraphic").Base<Graphic>();
    }
};

}  // namespace Engine
