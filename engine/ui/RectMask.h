#pragma once
// Clips the drawing and the hit-testing of this object's children to its rect (as drawn, scales
// included). Masks nest: a child of two masks shows only inside both. Graphics entirely outside
// the mask are neither drawn (nor rasterised) nor hit; a mask with nothing of it on screen skips
// its whole subtree.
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
