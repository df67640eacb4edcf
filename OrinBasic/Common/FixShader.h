#pragma once
// Marks objects whose materials need fixing up when content is viewed in an authoring tool.
// The game never runs in one (`InEditor` stays false), so Register adds nothing there.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace Engine {
class GameObject;
}

namespace OrinBasic::Common {

class FixShader : public Engine::Component {
public:
    FixShader() = default;
    std::string_view TypeName() const override { return "FixShader"; }

    // Whether the content runs inside an authoring tool; false in the game.
    static inline bool InEditor = false;

    // Adds a FixShader to `go` when `InEditor` is set and `go` has none.
    static void Register(Engine::GameObject* go);

    static void Reflect(Engine::TypeBuilder<FixShader>& t) { t.Name("FixShader"); }
};

}  // namespace OrinBasic::Common
