#pragma once
// Where a scripted tap lands: the object a player would tap, found in the world's draw list as
// the event system sees it. An object can be tapped when part of it is on screen (inside the
// output and its clip masks), a raycast at the centre of that part hits the object or one of its
// children (nothing is drawn over it there), and the tap reaches a click handler that is not a
// non-interactable button, or the object is an immediate-mode control (GuiControl, named by its
// label).
#include <string>

#include "engine/core/Math.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace OrinChat {

struct TapTarget {
    Engine::GameObject* object = nullptr;  // null: nothing can be tapped; see `missing`
    Engine::Vector2 pixel;                 // where to tap, in output pixels (top-left origin)
    std::string missing;                   // why nothing can be tapped

    explicit operator bool() const { return object != nullptr; }

    // The front-most (in drawing order) object named `name` that can be tapped. When none can,
    // `missing` speaks of the front-most one that is seen, else says that none is.
    static TapTarget Named(Engine::World& world, const std::string& name);
    // `object` itself, when it can be tapped.
    static TapTarget Of(Engine::World& world, Engine::GameObject* object);
};

}  // namespace OrinChat
