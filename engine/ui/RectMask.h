#pragma once
// Clips the drawing and the hit-testing of this object's children to its rect (as drawn, scales
// included). Masks nest: a child of two masks shows only inside both. Children entirely outside
// the mask are skipped without being visited.
#include "engine/core/Reflection.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class RectMask : public UIBehaviour {
public:
    RectMask() = default;
    std::string_view TypeName() const override { return "RectMask"; }

    static void Reflect(TypeBuilder<RectMask>& t) { t.Name("RectMask"); }
};

}  // namespace Engine
