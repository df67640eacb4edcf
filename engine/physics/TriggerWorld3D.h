#pragma once
// The 3-D colliders of one world in a Bullet collision world (detection only, no dynamics).
// Triggers are ghost objects: Bullet keeps the list of what overlaps a ghost's bounds as the
// broad phase runs, and each candidate is confirmed by the narrow phase (the solids touch or
// cross). Each step every object is put where its scene object is, then the overlapping pairs
// are compared with the last step's: new ones enter, kept ones stay, lost ones exit. One world
// unit is 1/100 of a Bullet metre.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/TriggerEvent.h"

class btCollisionObject;
class btCollisionShape;

namespace Engine {

class TriggerWorld3D {
public:
    TriggerWorld3D();
    ~TriggerWorld3D();
    TriggerWorld3D(const TriggerWorld3D&) = delete;
    TriggerWorld3D& operator=(const TriggerWorld3D&) = delete;

    void Add(Collider* collider);
    // A collider going away while it overlaps another ends that overlap: the exit comes out of
    // the next Step.
    void Remove(Collider* collider);
    void Step(std::vector<TriggerEvent<Collider>>& out);
    size_t size() const { return entries_.size(); }

private:
    struct Bullet;
    struct Entry {
        Collider* collider = nullptr;
        uint64_t order = 0;  // when it was added: pairs are reported in a fixed order
        std::unique_ptr<btCollisionObject> object;
        std::unique_ptr<btCollisionShape> shape;
        ColliderShape3D made;  // the shape as made, in world units (scales applied)
        bool trigger = false;
    };
    void Sync(Entry& e);
    void Make(Entry& e, const ColliderShape3D& scaled);
    Entry* Find(const btCollisionObject* object);

    std::unique_ptr<Bullet> bullet_;
    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextOrder_ = 0;
    // Pairs overlapping at the last step, by the orders of their colliders (smaller first).
    std::map<std::pair<uint64_t, uint64_t>, TriggerEvent<Collider>> overlapping_;
    std::vector<TriggerEvent<Collider>> pending_;
};

}  // namespace Engine
