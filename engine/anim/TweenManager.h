#pragma once
// The tween engine of one world: `world.Service<TweenManager>()`. It owns every tween of the world
// and advances them in the frame's tween phase, in creation order; a tween that ends is dropped at
// the end of that phase. Game code normally goes through the Tweens facade, which finds the
// manager of the target's world.
//
// Callbacks run inside the tween phase and may do anything: start tweens (they begin counting in
// this frame and first move in the next), kill tweens (the current one included) or destroy
// objects.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/anim/TweenDriver.h"
#include "engine/anim/TweenHandle.h"
#include "engine/anim/TweenInfo.h"
#include "engine/core/World.h"

namespace Engine {

class GameObject;

class Object;
class Tween;

class TweenManager final : public WorldService, public FrameSystem {
public:
    explicit TweenManager(World& world);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Starts a tween of `driver` bound to `target`, which must exist: the tween ends silently when
    // the target is destroyed, so the driver may touch the target (and what the target owns).
    // `kind` names the tween in the inspector.
    TweenHandle Start(Object* target, std::string_view kind, std::unique_ptr<TweenDriver> driver,
                      float duration, Ease ease);

    // Ends every tween bound to `target`, in creation order; returns how many.
    int KillAll(const Object* target, bool complete = false);
    // Whether a tween that has not ended is bound to a component of `root` or of an object under
    // it: what moves there, and what a frame is still due for.
    bool AnyWithin(const GameObject* root) const;

    // Instant: every tween that is not an endless loop lands on its end value (and runs its
    // completion) in the first tween phase it sees, for players who turn motion off. Endless
    // loops keep running; they carry no story and only end when killed.
    void SetInstant(bool instant) { instant_ = instant; }
    bool instant() const { return instant_; }

    // Tweens that have not ended, in creation order.
    std::vector<TweenInfo> Running() const;
    size_t activeCount() const;

    void Tick(float deltaTime) override;
    // Until the earliest end of a tween that is not an endless loop (endless loops end only
    // when killed, so they schedule nothing).
    std::optional<double> NextEventIn() const override;

private:
    World& world_;
    bool instant_ = false;
    std::vector<std::shared_ptr<Tween>> tweens_;
    // The ended tweens of a tick, kept between ticks for its room.
    std::vector<std::shared_ptr<Tween>> endedScratch_;
};

}  // namespace Engine
