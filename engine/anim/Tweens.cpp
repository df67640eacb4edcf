/*
 * Turns requests to move, scale, resize or shake a RectTransform into tweens run by the
 * TweenManager of the target's world. Each field tween pairs a getter with a setter, which
 * RectTween wraps in a ValueDriver and passes to Start; Start finds the world and hands the driver
 * over. ShakeScale builds a ShakeDriver and goes to the manager itself, using Start just to report
 * a bad target. A request that fails logs a message and yields an inactive handle, so chained
 * setters on it do nothing.
 */
#include "engine/anim/Tweens.h"

#include <string>

#include "engine/anim/ShakeDriver.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

// Callers check for null first: a null target fails both casts and would end up with the current
// world.
World* WorldOf(const Object* target) {
    // A component without a game object gives null rather than the current world, so Start reports
    // it instead of running the tween in an unrelated world.
    if (auto* c = dynamic_cast<const Component*>(target))
        return c->gameObject() ? c->gameObject()->world() : nullptr;
    if (auto* o = dynamic_cast<const GameObject*>(target)) return o->world();
    return World::Current();
}

// A tween of one field of a RectTransform; the rect is the target, so the raw pointer is safe.
template <TweenValue T, class Get, class Set>
TweenHandle RectTween(std::string_view kind, RectTransform* rect, T end, float duration, Get get,
                      Set set, Ease ease = kDefaultEase) {
    // Goes through Start with no driver, just for its warning and inactive handle; the lambdas
    // below must not be built around a null rect.
    if (!rect) return Tweens::Start(nullptr, kind, nullptr, duration, ease);
    auto driver = std::make_unique<ValueDriver<T>>([rect, get] { return get(*rect); },
                                                   [rect, set](T v) { set(*rect, v); }, end);
    return Tweens::Start(rect, kind, std::move(driver), duration, ease);
}

// Moves `r` so that its local position is `p` with one axis replaced by `value`, where `p` is
// its local position now: the sums SetLocalPosition makes, without finding the local position
// (a walk up to the root) a second time. The other axis gains exactly `p - p` as there.
void SetLocalAxis(RectTransform& r, Vector3 p, int axis, float value) {
    // Works by difference, so the anchored position keeps its own offset from the local one. With
    // p = (10, 20), an anchored position of (4, -6), axis 0 and value 25, dx is 15 and dy is 0,
    // giving (19, -6). A stale `p` would shift the rect by the wrong amount.
    const Vector3 a = r.anchoredPosition3D();
    const float dx = (axis == 0 ? value : p.x) - p.x;
    const float dy = (axis == 1 ? value : p.y) - p.y;
    r.SetAnchoredPosition3D({a.x + dx, a.y + dy, p.z});
}

}  // namespace

// Takes ownership of `driver` in every case; on an early return it is destroyed without having
// touched the target.
TweenHandle Tweens::Start(Object* target, std::string_view kind,
                          std::unique_ptr<TweenDriver> driver, float duration, Ease ease) {
    if (!target) {
        Log::Warning("Tweens::" + std::string(kind) +
                     ": the target is null or destroyed; check that it exists before tweening it");
        return {};
    }
    World* world = WorldOf(target);
    if (!world) {
        Log::Error("Tweens::" + std::string(kind) +
                   ": the target belongs to no world; create it through a World");
        return {};
    }
    return world->Service<TweenManager>().Start(target, kind, std::move(driver), duration, ease);
}

// Lets a caller log and return in one statement. Kind "Scale" with missing "a rect" logs
// "Tweens::Scale needs a rect; no tween started".
TweenHandle Tweens::Refuse(std::string_view kind, std::string_view missing) {
    Log::Error("Tweens::" + std::string(kind) + " needs " + std::string(missing) +
               "; no tween started");
    return {};
}

int Tweens::KillAll(const Object* target, bool complete) {
    if (!target) return 0;
    World* world = WorldOf(target);
    // A world where no manager is found has nothing to end, so the result is 0.
    TweenManager* manager = world ? world->FindService<TweenManager>() : nullptr;
    return manager ? manager->KillAll(target, complete) : 0;
}

bool Tweens::AnyWithin(const GameObject* root) {
    World* world = root ? root->world() : nullptr;
    TweenManager* manager = world ? world->FindService<TweenManager>() : nullptr;
    return manager && manager->AnyWithin(root);
}

TweenHandle Tweens::LocalMove(RectTransform* target, Vector3 end, float duration) {
    return RectTween(
        "LocalMove", target, end, duration, [](RectTransform& r) { return r.localPosition(); },
        [](RectTransform& r, Vector3 v) { r.SetLocalPosition(v); });
}

// The setter reads the position afresh at each step, so y keeps what other code or a LocalMoveY
// tween gave it meanwhile. A LocalMove on the same rect writes all axes and would override this
// one, or be overridden, depending on creation order.
TweenHandle Tweens::LocalMoveX(RectTransform* target, float x, float duration) {
    return RectTween(
        "LocalMoveX", target, x, duration, [](RectTransform& r) { return r.localPosition().x; },
        [](RectTransform& r, float v) { SetLocalAxis(r, r.localPosition(), 0, v); });
}

TweenHandle Tweens::LocalMoveY(RectTransform* target, float y, float duration) {
    return RectTween(
        "LocalMoveY", target, y, duration, [](RectTransform& r) { return r.localPosition().y; },
        [](RectTransform& r, float v) { SetLocalAxis(r, r.localPosition(), 1, v); });
}

TweenHandle Tweens::AnchorMove(RectTransform* target, Vector2 end, float duration) {
    return RectTween(
        "AnchorMove", target, end, duration, [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); });
}

TweenHandle Tweens::AnchorMoveX(RectTransform* target, float x, float duration) {
    return RectTween(
        "AnchorMoveX", target, x, duration, [](RectTransform& r) { return r.anchoredPosition().x; },
        [](RectTransform& r, float v) {
            r.SetAnchoredPosition({v, r.anchoredPosition().y});
        });
}

TweenHandle Tweens::AnchorMoveY(RectTransform* target, float y, float duration) {
    return RectTween(
        "AnchorMoveY", target, y, duration, [](RectTransform& r) { return r.anchoredPosition().y; },
        [](RectTransform& r, float v) {
            r.SetAnchoredPosition({r.anchoredPosition().x, v});
        });
}

TweenHandle Tweens::Scale(RectTransform* target, Vector3 end, float duration) {
    return RectTween(
        "Scale", target, end, duration, [](RectTransform& r) { return r.localScale(); },
        [](RectTransform& r, Vector3 v) { r.SetLocalScale(v); });
}

TweenHandle Tweens::ScaleX(RectTransform* target, float x, float duration) {
    return RectTween(
        "ScaleX", target, x, duration, [](RectTransform& r) { return r.localScale().x; },
        [](RectTransform& r, float v) {
            // Read at every step rather than captured once, so ScaleX and ScaleY can run on one
            // rect together.
            Vector3 s = r.localScale();
            r.SetLocalScale({v, s.y, s.z});
        });
}

TweenHandle Tweens::ScaleY(RectTransform* target, float y, float duration) {
    return RectTween(
        "ScaleY", target, y, duration, [](RectTransform& r) { return r.localScale().y; },
        [](RectTransform& r, float v) {
            Vector3 s = r.localScale();
            r.SetLocalScale({s.x, v, s.z});
        });
}

TweenHandle Tweens::SizeDelta(RectTransform* target, Vector2 end, float duration) {
    return RectTween(
        "SizeDelta", target, end, duration, [](RectTransform& r) { return r.sizeDelta(); },
        [](RectTransform& r, Vector2 v) { r.SetSizeDelta(v); });
}

TweenHandle Tweens::ShakeScale(RectTransform* target, float duration, float strength, int vibrato,
                               float randomness) {
    if (!target) return Start(nullptr, "ShakeScale", nullptr, duration, Ease::Linear);
    World* world = WorldOf(target);
    // Start looks up the world again, fails the same way and logs the error before it would need
    // the missing driver.
    if (!world) return Start(target, "ShakeScale", nullptr, duration, Ease::Linear);
    auto& manager = world->Service<TweenManager>();
    // Takes one number from the world's shared Random per shake, and none for a refused one, so
    // adding or removing a shake shifts later draws. The duration goes to the driver too, because
    // it sets the number of turns: vibrato 10 over 0.5 s gives 5 turns in 6 equal time slices,
    // with lengths falling from 1 to 0.2 at strength 1.
    auto driver = std::make_unique<ShakeDriver>([target] { return target->localScale(); },
                                                [target](Vector3 v) { target->SetLocalScale(v); },
                                                duration, strength, vibrato, randomness,
                                                world->Service<Random>().NextU64());
    // Linear keeps those slices equal in time; another ease would stretch some turns and squeeze
    // others.
    return manager.Start(target, "ShakeScale", std::move(driver), duration, Ease::Linear);
}

}  // namespace Engine
