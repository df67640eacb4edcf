/*
 * Mirrors each 3-D collider as a Bullet collision object, a ghost object if it is a trigger, and
 * works out trigger events by comparing steps. Each Step syncs the objects, lets the broad phase
 * list candidates for every ghost, confirms them with an exact test and compares the touching
 * pairs with those in overlapping_. Pairs are keyed by the order numbers of their colliders, not
 * by Bullet objects, so an overlap survives the rebuilding of an object. Remove queues its exits
 * in pending_ for the next Step.
 */
#include "engine/physics/TriggerWorld3D.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/WorldTransform.h"

namespace Engine {
namespace {

constexpr float kUnitsPerMetre = 100;
constexpr float kMinExtent = 0.001f;

// Whether the narrow phase finds the two solids touching or crossing.
struct TouchTest final : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet can also report points for solids that are close but still apart, with a positive
        // distance; only zero or penetration (negative) counts.
        if (point.getDistance() <= 0) touching = true;
        return 0;
    }
};

}  // namespace

// The members depend on this order: the dispatcher points to the configuration, and the world to
// the three before it. Destruction runs backwards, so the world goes before what it uses.
struct TriggerWorld3D::Bullet {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btGhostPairCallback ghostPairs;  // keeps every ghost's list of overlapping objects
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};

    // Without this callback the ghosts' overlap lists stay empty and Step would find no pairs.
    Bullet() { broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs); }
};

TriggerWorld3D::TriggerWorld3D() : bullet_(std::make_unique<Bullet>()) {}

// The Bullet world does not own its objects, so they are taken out while they still exist.
TriggerWorld3D::~TriggerWorld3D() {
    for (auto& e : entries_)
        bullet_->world.removeCollisionObject(e->object.get());
}

// Leads from an object in a ghost's overlap list back to its entry by address, with a linear
// search; null if no entry owns it.
TriggerWorld3D::Entry* TriggerWorld3D::Find(const btCollisionObject* object) {
    for (auto& e : entries_)
        if (e->object.get() == object) return e.get();
    return nullptr;
}

void TriggerWorld3D::Add(Collider* collider) {
    for (auto& e : entries_)
        if (e->collider == collider) return;
    auto e = std::make_unique<Entry>();
    e->collider = collider;
    // Numbers go up and are not reused, so a collider that is disabled and enabled again is a new
    // party: its old pairs exit and it can enter afresh.
    e->order = nextOrder_++;
    Sync(*e);
    entries_.push_back(std::move(e));
}

void TriggerWorld3D::Remove(Collider* collider) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [collider](const auto& e) { return e->collider == collider; });
    if (it == entries_.end()) return;
    uint64_t order = (*it)->order;
    // Each pair this collider was in gets its Exit now and leaves overlapping_; left there, the
    // next Step would miss it among the touching pairs and report a second Exit.
    for (auto p = overlapping_.begin(); p != overlapping_.end();) {
        if (p->first.first == order || p->first.second == order) {
            TriggerEvent<Collider> exit = p->second;
            exit.phase = TriggerPhase::Exit;
            pending_.push_back(exit);
            p = overlapping_.erase(p);
        } else {
            ++p;
        }
    }
    // The entry owns the object and its shape, so the world must let go of the object before the
    // entry is erased.
    bullet_->world.removeCollisionObject((*it)->object.get());
    entries_.erase(it);
}

// Builds the shape and object anew and puts them into the world. No event is made here: if the
// solids still touch at the next test, the pair goes on as Stay, unlike in the 2-D world, where a
// new fixture breaks the overlap.
void TriggerWorld3D::Make(Entry& e, const ColliderShape3D& scaled) {
    // Must come first, since the old shape and object are destroyed by the assignments below while
    // the world would still point to them.
    if (e.object) bullet_->world.removeCollisionObject(e.object.get());
    if (scaled.kind == ColliderShape3D::Kind::Box) {
        // Bullet takes half extents: a 100-unit side becomes 100 * 0.5 / 100 = 0.5 metres, and a
        // flat side is raised to the minimum.
        btVector3 half(std::max(kMinExtent, std::fabs(scaled.size.x) * 0.5f / kUnitsPerMetre),
                       std::max(kMinExtent, std::fabs(scaled.size.y) * 0.5f / kUnitsPerMetre),
                       std::max(kMinExtent, std::fabs(scaled.size.z) * 0.5f / kUnitsPerMetre));
        e.shape = std::make_unique<btBoxShape>(half);
    } else {
        e.shape = std::make_unique<btSphereShape>(
            std::max(kMinExtent, std::fabs(scaled.radius) / kUnitsPerMetre));
    }
    e.trigger = e.collider->isTrigger;
    if (e.trigger)
        e.object = std::make_unique<btPairCachingGhostObject>();
    else
        e.object = std::make_unique<btCollisionObject>();
    e.object->setCollisionShape(e.shape.get());
    e.object->setCollisionFlags(e.object->getCollisionFlags() |
                                btCollisionObject::CF_NO_CONTACT_RESPONSE);
    e.made = scaled;
    bullet_->world.addCollisionObject(e.object.get());
}

void TriggerWorld3D::Sync(Entry& e) {
    GameObject* object = e.collider->gameObject();
    Vector3 scale = WorldTransform::LossyScale(object);
    ColliderShape3D scaled = e.collider->Shape();
    scaled.size = Vector3::Scale(scaled.size, scale);
    // A ball stays a ball, so the largest axis scale counts: radius 50 under scale (1, 2, 3)
    // becomes 150.
    scaled.radius *= std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    // A changed trigger flag needs a rebuild too, as triggers and plain colliders are different
    // Bullet classes.
    if (!e.object || !(scaled == e.made) || e.trigger != e.collider->isTrigger) Make(e, scaled);

    Matrix3 turn = WorldTransform::Rotation(object);
    Vector3 centre =
        WorldTransform::Position(object) + turn * Vector3::Scale(e.collider->center, scale);
    // btMatrix3x3 takes its values row by row. Scale is left out of it because the shape and the
    // centre already include it.
    btMatrix3x3 basis(turn.m[0][0], turn.m[0][1], turn.m[0][2], turn.m[1][0], turn.m[1][1],
                      turn.m[1][2], turn.m[2][0], turn.m[2][1], turn.m[2][2]);
    btVector3 origin(centre.x / kUnitsPerMetre, centre.y / kUnitsPerMetre,
                     centre.z / kUnitsPerMetre);
    e.object->setWorldTransform(btTransform(basis, origin));
}

void TriggerWorld3D::Step(std::vector<TriggerEvent<Collider>>& out) {
    for (auto& e : entries_)
        Sync(*e);
    // The objects were just moved, so their bounding boxes must be renewed before the broad phase
    // pairs them.
    bullet_->world.updateAabbs();
    bullet_->world.computeOverlappingPairs();

    std::map<std::pair<uint64_t, uint64_t>, TriggerEvent<Collider>> now;
    for (auto& e : entries_) {
        // Only ghosts keep an overlap list. A plain collider is found from the trigger's side, and
        // two plain ones are never tested.
        if (!e->trigger) continue;
        auto* ghost = static_cast<btPairCachingGhostObject*>(e->object.get());
        for (int i = 0; i < ghost->getNumOverlappingObjects(); ++i) {
            Entry* other = Find(ghost->getOverlappingObject(i));
            if (!other) continue;
            // Smaller number first, so orders 5 and 2 give the key (2, 5) whichever of the two
            // triggers finds the other.
            auto key = std::minmax(e->order, other->order);
            if (now.count(key)) continue;  // two triggers find each other
            TouchTest test;
            // Overlapping bounding boxes only make a candidate; two balls can share a box corner
            // without touching.
            bullet_->world.contactPairTest(ghost, other->object.get(), test);
            if (!test.touching) continue;
            Entry* first = e->order < other->order ? e.get() : other;
            Entry* second = first == e.get() ? other : e.get();
            // The Enter here is a placeholder; the phase sent out is chosen below from
            // overlapping_.
            now[key] = {Ref<Collider>(first->collider), Ref<Collider>(second->collider),
                        TriggerPhase::Enter};
        }
    }
    // Exits from removed colliders go first, so one enabled again since the last step exits before
    // it enters.
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
    // With pairs (1,2) and (1,3) in the last step and (1,3) and (3,4) now, this gives Exit for
    // (1,2), and the loop after it Stay for (1,3) and Enter for (3,4).
    for (auto& [key, pair] : overlapping_)
        if (!now.count(key)) out.push_back({pair.a, pair.b, TriggerPhase::Exit});
    for (auto& [key, pair] : now)
        out.push_back(
            {pair.a, pair.b, overlapping_.count(key) ? TriggerPhase::Stay : TriggerPhase::Enter});
    // Replaced only after both loops, which still need the pairs of the last step.
    overlapping_ = std::move(now);
}

}  // namespace Engine
