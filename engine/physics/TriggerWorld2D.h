#pragma once
// The 2-D colliders of one world in a Box2D world. Each step every body is put where its object
// is (bodies never move on their own: velocities are zero and contacts have no response), then
// Box2D finds which fixtures began or stopped touching; the pairs with a sensor among them come
// out as trigger events. One world unit is 1/100 of a Box2D metre, so UI-sized shapes sit in
// the range Box2D is tuned for.
#include <memory>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/TriggerEvent.h"

class b2Body;
class b2Fixture;
class b2World;

namespace Engine {

class TriggerWorld2D {
public:
    TriggerWorld2D();
    ~TriggerWorld2D();
    TriggerWorld2D(const TriggerWorld2D&) = delete;
    TriggerWorld2D& operator=(const TriggerWorld2D&) = delete;

    void Add(Collider2D* collider);
    // A collider going away while it overlaps another ends that overlap: the exit comes out of
    // the next Step.
    void Remove(Collider2D* collider);
    // Moves the bodies to their objects, steps and appends the events since the last step.
    void Step(float deltaTime, std::vector<TriggerEvent<Collider2D>>& out);
    size_t size() const { return entries_.size(); }

private:
    class Listener;
    struct Entry {
        Collider2D* collider = nullptr;
        b2Body* body = nullptr;
        b2Fixture* fixture = nullptr;
        ColliderShape2D shape;  // as made, in world units (scales applied)
    };
    void Sync(Entry& e);
    void MakeFixture(Entry& e, const ColliderShape2D& scaled);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::vector<Entry> entries_;
    std::vector<TriggerEvent<Collider2D>> pending_;
};

}  // namespace Engine
