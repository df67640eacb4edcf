/*
 * Mirrors each 2-D collider as a Box2D body with one fixture and turns the contacts Box2D reports
 * into trigger events. Step first syncs every body with its object, then steps Box2D; the listener
 * collects events in pending_, and Step hands them out. Contacts also end outside the Box2D step,
 * when a body or fixture is destroyed, and those exits wait in pending_ in the same way.
 */
#include "engine/physics/TriggerWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/WorldTransform.h"

namespace Engine {
namespace {

constexpr float kUnitsPerMetre = 100;
// Box2D refuses degenerate shapes: the smallest half size and radius it is given, in metres.
constexpr float kMinExtent = 0.001f;

// The user data is the collider pointer that MakeFixture stored; every fixture in this world is
// made there.
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

}  // namespace

class TriggerWorld2D::Listener final : public b2ContactListener {
public:
    explicit Listener(std::vector<TriggerEvent<Collider2D>>& pending) : pending_(pending) {}

    void BeginContact(b2Contact* contact) override { Note(contact, TriggerPhase::Enter); }
    void EndContact(b2Contact* contact) override { Note(contact, TriggerPhase::Exit); }
    // Overlaps only: no collider pushes another.
    void PreSolve(b2Contact* contact, const b2Manifold*) override { contact->SetEnabled(false); }

private:
    // Pairs without a sensor are dropped, so two plain colliders give no events. The colliders are
    // kept as Refs because an event may wait until the next Step, and one of them may be gone by
    // then.
    void Note(b2Contact* contact, TriggerPhase phase) {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        if (!a->IsSensor() && !b->IsSensor()) return;
        pending_.push_back({Ref<Collider2D>(ColliderOf(a)), Ref<Collider2D>(ColliderOf(b)), phase});
    }
    std::vector<TriggerEvent<Collider2D>>& pending_;
};

TriggerWorld2D::TriggerWorld2D()
    : world_(std::make_unique<b2World>(b2Vec2(0, 0))),
      listener_(std::make_unique<Listener>(pending_)) {
    world_->SetContactListener(listener_.get());
}

TriggerWorld2D::~TriggerWorld2D() {
    // Destroying bodies reports ended contacts; nobody hears them any more.
    world_->SetContactListener(nullptr);
}

void TriggerWorld2D::Add(Collider2D* collider) {
    if (std::any_of(entries_.begin(), entries_.end(),
                    [collider](const Entry& e) { return e.collider == collider; }))
        return;
    b2BodyDef def;
    // Box2D makes no contacts between bodies that are both static or kinematic, so every body is
    // dynamic even though nothing moves it.
    def.type = b2_dynamicBody;
    def.gravityScale = 0;
    // Box2D skips contacts whose bodies are all asleep, and these bodies are always at rest, so
    // without this overlaps could go unnoticed.
    def.allowSleep = false;
    Entry e;
    e.collider = collider;
    e.body = world_->CreateBody(&def);
    // Makes the fixture too, as the new entry has none; body and fixture are in place before the
    // entry is listed.
    Sync(e);
    entries_.push_back(e);
}

void TriggerWorld2D::Remove(Collider2D* collider) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [collider](const Entry& e) { return e.collider == collider; });
    if (it == entries_.end()) return;
    world_->DestroyBody(it->body);  // reports the contacts it ends
    entries_.erase(it);
}

void TriggerWorld2D::MakeFixture(Entry& e, const ColliderShape2D& scaled) {
    // Destroying a fixture ends its contacts, so a resize during an overlap gives an Exit,
    // followed by an Enter from the coming step if the shapes still overlap.
    if (e.fixture) e.body->DestroyFixture(e.fixture);
    b2FixtureDef def;
    def.isSensor = e.collider->isTrigger;
    def.density = 1;
    def.userData.pointer = reinterpret_cast<uintptr_t>(e.collider);
    b2PolygonShape box;
    b2CircleShape circle;
    if (scaled.kind == ColliderShape2D::Kind::Box) {
        // SetAsBox takes half sizes in metres: 200 units become 200 * 0.5 / 100 = 1. The absolute
        // value allows for mirrored objects with a negative scale.
        box.SetAsBox(std::max(kMinExtent, std::fabs(scaled.size.x) * 0.5f / kUnitsPerMetre),
                     std::max(kMinExtent, std::fabs(scaled.size.y) * 0.5f / kUnitsPerMetre));
        def.shape = &box;
    } else {
        circle.m_radius = std::max(kMinExtent, std::fabs(scaled.radius) / kUnitsPerMetre);
        def.shape = &circle;
    }
    // CreateFixture copies the shape, so the local box and circle may go out of scope.
    e.fixture = e.body->CreateFixture(&def);
    e.shape = scaled;
}

void TriggerWorld2D::Sync(Entry& e) {
    GameObject* object = e.collider->gameObject();
    Vector3 scale = WorldTransform::LossyScale(object);
    ColliderShape2D scaled = e.collider->Shape();
    scaled.size = scaled.size * Vector2{scale.x, scale.y};
    // A circle cannot become an ellipse, so the larger scale wins: radius 50 under scale (2, 3)
    // becomes 150.
    scaled.radius *= std::max(std::fabs(scale.x), std::fabs(scale.y));
    // Rebuilt only when the scaled shape differs, because a needless rebuild would break running
    // overlaps into Exit and Enter.
    if (!e.fixture || !(scaled == e.shape)) MakeFixture(e, scaled);
    if (e.fixture->IsSensor() != e.collider->isTrigger) e.fixture->SetSensor(e.collider->isTrigger);

    Matrix3 turn = WorldTransform::Rotation(object);
    Vector3 right = turn.right();
    // The body's angle is that of the object's right axis seen in the x-y plane; any tilt out of
    // that plane is lost.
    float angle = std::atan2(right.y, right.x);
    Vector3 at = WorldTransform::Position(object);
    Vector2 offset = e.collider->offset * Vector2{scale.x, scale.y};
    float c = std::cos(angle), s = std::sin(angle);
    // The scaled offset is turned by the angle: at 90 degrees an offset of (10, 0) puts the centre
    // 10 units along world y from the object.
    Vector2 centre{at.x + offset.x * c - offset.y * s, at.y + offset.x * s + offset.y * c};
    e.body->SetTransform(b2Vec2(centre.x / kUnitsPerMetre, centre.y / kUnitsPerMetre), angle);
    e.body->SetLinearVelocity(b2Vec2(0, 0));
    e.body->SetAngularVelocity(0);
}

void TriggerWorld2D::Step(float deltaTime, std::vector<TriggerEvent<Collider2D>>& out) {
    for (Entry& e : entries_)
        Sync(e);
    // A zero or negative frame time is replaced by 1/60 s. One iteration of each solver is enough,
    // as contacts have no response.
    world_->Step(deltaTime > 0 ? deltaTime : 1.0f / 60.0f, 1, 1);
    // Appended to what the caller has. Exits noted by Remove since the last step come before those
    // found in this one.
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

}  // namespace Engine
