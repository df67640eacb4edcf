/*
 * Works out whether a tap can land on an object and at which output pixel, or says in words why it
 * cannot. Both entry points take one copy of the canvas draw list and hand it to the same check,
 * which goes from the visible rectangle to a raycast at its centre, then to the click handler and
 * button state, and stops at the first failure. Lookup by name first gathers candidates from that
 * list and tries them in turn until one passes.
 */
#include "app/TapTarget.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GuiControl.h"

namespace OrinChat {
namespace {

using Engine::DrawItem;
using Engine::GameObject;
using Engine::PixelRect;

// An object counts as within itself, and a null `object` gives false.
bool Within(const GameObject* object, const GameObject* ancestor) {
    for (; object; object = object->parent())
        if (object == ancestor) return true;
    return false;
}

std::string Quoted(const GameObject* object) {
    return "'" + object->name() + "'";
}

// A copy: raycasts rebuild the world's list.
std::vector<DrawItem> DrawList(Engine::World& world) {
    Engine::CanvasSystem* canvases = world.FindService<Engine::CanvasSystem>();
    return canvases ? canvases->BuildDrawList() : std::vector<DrawItem>{};
}

// The part of `object` that is seen, in output pixels: its own graphic's part, else the
// bounds of what its children show. False when nothing of it is seen.
bool SeenRect(const std::vector<DrawItem>& items, const GameObject* object, PixelRect& out) {
    bool any = false;
    float left = 0, top = 0, right = 0, bottom = 0;
    for (const DrawItem& item : items) {
        if (!item.Visible() || !Within(item.object, object)) continue;
        PixelRect seen = item.screen.Intersect(item.clip);
        // The object's own visible graphic wins even when children's bounds have already been
        // gathered.
        if (item.object == object) {
            out = seen;
            return true;
        }
        // The first rectangle seeds the bounds, since starting from the zeros would stretch them
        // to the origin. Children spanning x 10 to 30 and 50 to 60 give x 10, width 50.
        if (!any) {
            left = seen.x, top = seen.y, right = seen.x + seen.w, bottom = seen.y + seen.h;
            any = true;
        } else {
            left = std::min(left, seen.x);
            top = std::min(top, seen.y);
            right = std::max(right, seen.x + seen.w);
            bottom = std::max(bottom, seen.y + seen.h);
        }
    }
    if (any) out = {left, top, right - left, bottom - top};
    return any;
}

TapTarget Check(Engine::World& world, const std::vector<DrawItem>& items, GameObject* object) {
    TapTarget target;
    PixelRect seen;
    if (!object->activeInHierarchy() || object->destroyPending() ||
        !SeenRect(items, object, seen)) {
        target.missing = Quoted(object) + " is not on screen";
        return target;
    }
    // When the rectangle is the children's joint bounds, this centre can fall in a gap between
    // them, and the raycast may then miss the object.
    const Engine::Vector2 centre{seen.x + seen.w / 2, seen.y + seen.h / 2};
    GameObject* hit = world.Service<Engine::EventSystem>().Raycast(centre);
    if (!hit) {
        target.missing = Quoted(object) + " takes no taps: nothing at its centre catches a pointer";
        return target;
    }
    // A hit on a child, such as a button's label, passes; a hit on a parent counts as covering.
    if (!Within(hit, object)) {
        target.missing = Quoted(object) + " is covered at its centre by " + Quoted(hit);
        return target;
    }
    GameObject* handler = Engine::ExecuteEvents::GetEventHandler<Engine::IPointerClickHandler>(hit);
    // An immediate-mode control answers in its owner's GUI pass, not through a click handler.
    const bool guiControl = object->GetComponent<Engine::GuiControl>() != nullptr;
    if (!handler && !guiControl) {
        target.missing = Quoted(object) + " takes no taps: it has no button";
        return target;
    }
    // A handler without a Button component passes, as does a GUI control with no handler.
    if (auto* button = handler ? handler->GetComponent<Engine::Button>() : nullptr;
        button && !button->IsInteractable()) {
        target.missing = Quoted(object) + " is not interactable";
        return target;
    }
    target.object = object;
    target.pixel = centre;
    return target;
}

}  // namespace

TapTarget TapTarget::Named(Engine::World& world, const std::string& name) {
    const std::vector<DrawItem> items = DrawList(world);
    // The objects of that name that show something, front-most first.
    std::vector<GameObject*> candidates;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->Visible()) continue;
        // Walking up finds a named object that draws nothing itself, through its children; the
        // break takes only the nearest match.
        for (GameObject* o = it->object; o; o = o->parent()) {
            if (o->name() != name) continue;
            if (std::find(candidates.begin(), candidates.end(), o) == candidates.end())
                candidates.push_back(o);
            break;
        }
    }
    TapTarget first;
    for (GameObject* candidate : candidates) {
        TapTarget target = Check(world, items, candidate);
        if (target) return target;
        // A failed check always fills `missing`, so an empty one means no failure has been kept
        // yet.
        if (first.missing.empty()) first = target;
    }
    if (first.missing.empty()) first.missing = "no object named '" + name + "' is on screen";
    return first;
}

TapTarget TapTarget::Of(Engine::World& world, GameObject* object) {
    if (!object) return TapTarget{nullptr, {}, "there is no object to tap"};
    return Check(world, DrawList(world), object);
}

}  // namespace OrinChat
