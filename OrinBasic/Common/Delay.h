#pragma once
// Pooled delay cells of the current World, driven once per frame:
//
//   Delay::Timer(1.5f).OnComplete([] { ... });            // 1.5 s of game time
//   Delay::Framer(3).OnUpdate(tick).OnComplete(done);     // three frames
//
// A time cell completes in the first update in which its counted time has reached its length
// (length 1 with steps of 0.5: update, update, complete in the third); a frame cell of N calls its
// update callback N times and completes in update N + 1. A completed or stopped cell is idle and
// handed out again by a later call, so a caller must not keep using it. Cells started from a
// callback during the walk first advance in the same walk.
//
// The cells belong to the world (World::Service<Delay>), so a second world keeps and ticks its
// own: the first Timer or Framer call of a world creates its driver object "DelayMono", kept
// across scene loads, which calls Update with each frame's delta.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/World.h"

namespace OrinBasic::Common {

class Delay final : public Engine::WorldService {
public:
    using Callback = Engine::Delegate<void()>;

    class DelayCell {
    public:
        virtual ~DelayCell() = default;
        // 0 idle (free for reuse), 1 running, 2 paused.
        uint8_t ActiveState = 0;
        Callback action_complete;
        Callback action_update;

        DelayCell& OnComplete(Callback action);
        DelayCell& OnUpdate(Callback action);
        void Play() { ActiveState = 1; }
        void Pause() { ActiveState = 2; }
        void Stop(bool docomplete = false);

    protected:
        friend class Delay;
        virtual void Step(float deltaTime) = 0;
        // Idle, both callbacks cleared; the completion callback that was set, called last.
        void Finish(bool docomplete);
    };

    class DelayCell_Time final : public DelayCell {
    public:
        float time = 0;
        float _timer = 0;
        DelayCell_Time& SetData(float t);

    private:
        void Step(float deltaTime) override;
    };

    class DelayCell_Frame final : public DelayCell {
    public:
        int32_t frame = 0;
        int32_t _frmaer = 0;
        DelayCell_Frame& SetData(int32_t f);

    private:
        void Step(float deltaTime) override;
    };

    explicit Delay(Engine::World& world) : world_(world) {}

    // On the current world.
    static DelayCell_Time& Timer(float time);
    static DelayCell_Frame& Framer(int32_t frame);
    static void Update(float deltaTime);

    DelayCell_Time& NewTimer(float time);
    DelayCell_Frame& NewFramer(int32_t frame);
    void Advance(float deltaTime);

    size_t TimeCellCount() const { return _list_timer.size(); }
    size_t FrameCellCount() const { return _list_framer.size(); }

private:
    friend class DelayMono;
    // Creates the driver object once (again after it was destroyed).
    void Init();

    Engine::World& world_;
    std::vector<std::unique_ptr<DelayCell_Time>> _list_timer;
    std::vector<std::unique_ptr<DelayCell_Frame>> _list_framer;
    bool _inited = false;
};

}  // namespace OrinBasic::Common
