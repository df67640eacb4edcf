#pragma once
// Lets pointer rays reach the graphics of a canvas. Rays reach every graphic of a root canvas by
// default; a GraphicRaycaster that is present but disabled stops rays for its object's subtree
// (until an enabled one below turns them on again), which is how a layer is made input-blind.
#include "engine/core/Reflection.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class GraphicRaycaster : public UIBehaviour {
public:
    GraphicRaycaster() = default;
    std::string_view TypeName() const override { return "GraphicRaycaster"; }

    static void Reflect(TypeBuilder<GraphicRaycaster>& t) { t.Name("GraphicRaycaster"); }
};

}  // namespace Engine
