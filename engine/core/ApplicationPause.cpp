/*
 * Walks the world's object trees for components that handle pause changes, then calls those that
 * still exist and await no destruction.
 */
#include "engine/core/ApplicationPause.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Engine {
namespace {

// Neither active state nor enabled is checked, so sleeping components are listed too.
void Collect(GameObject* object, std::vector<Ref<Component>>& out) {
    for (auto& c : object->components())
        if (dynamic_cast<IApplicationPauseHandler*>(c.get())) out.emplace_back(c.get());
    for (auto& child : object->children())
        Collect(child.get(), out);
}

}  // namespace

void ApplicationPause::Set(bool paused) {
    if (paused == paused_) return;
    // Stored before the calls, so a listener that reads paused() sees the new state.
    paused_ = paused;
    // Listed first: a listener may change the scene.
    std::vector<Ref<Component>> listeners;
    for (auto& root : world_.roots())
        Collect(root.get(), listeners);
    World::CurrentScope current(world_);
    for (Ref<Component>& ref : listeners)
        if (Component* c = ref.Get(); c && !c->destroyPending())
            dynamic_cast<IApplicationPauseHandler*>(c)->OnApplicationPause(paused);
}

}  // namespace Engine
