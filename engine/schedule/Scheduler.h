#pragma once
// Delayed calls by name, routines and per-frame callbacks, all bound to an owning component.
// Delayed calls run also while their owner is inactive and are cancelled only by its destruction;
// routines stop when their owner's object is deactivated; per-frame callbacks run while their
// owner lives (an ownerless callback runs until removed). Due times are on the game time of the
// owning world's frame state, whichever world is current when a call is scheduled.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/FrameTime.h"
#include "engine/core/Ref.h"
#include "engine/schedule/Routine.h"

namespace Engine {

class Component;

struct PendingInvoke {
    std::string owner;  // object path and component type, for the inspector
    std::string name;
    double dueAt;
};

class Scheduler {
public:
    explicit Scheduler(const FrameTime& time) : time_(time) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void Invoke(Component* owner, std::string_view name, float delay, float interval,
                std::function<void()> call);
    void CancelInvoke(const Component* owner, std::string_view name);  // empty name: all
    bool IsInvoking(const Component* owner, std::string_view name) const;

    void StartRoutine(Component* owner, Routine routine);
    void StopRoutines(const Component* owner);

    int AddFrameCallback(Component* owner, std::function<void()> call);
    void RemoveFrameCallback(int id);

    // Frame phases, called by the World.
    void RunFrameCallbacks();
    void RunDue(double gameTime, uint64_t frame);

    // Called when a component is destroyed: drops everything it owned.
    void ForgetOwner(const Component* owner);

    std::vector<PendingInvoke> Pending() const;
    // The earliest game time at which a delayed call or a routine waiting seconds is due; a
    // routine waiting frames counts as due now (`now`). nullopt: nothing is scheduled.
    // Per-frame callbacks are not counted: they poll every frame and schedule nothing.
    std::optional<double> NextDueTime(double now) const;
    size_t routineCount() const { return routines_.size(); }

private:
    struct Call {
        Ref<Component> owner;
        const Component* ownerKey;
        std::string name;
        double dueAt;
        float interval;  // < 0: once
        uint64_t sequence;
        std::function<void()> call;
        bool cancelled = false;
    };
    struct RoutineEntry {
        Ref<Component> owner;
        const Component* ownerKey;
        Routine routine;
        bool stopped = false;  // erased after the routine phase, never while it runs
    };
    void Listed(const Component* owner);
    void Unlisted(const Component* owner);
    struct FrameCallback {
        int id;
        bool owned;
        Ref<Component> owner;
        std::function<void()> call;
    };

    const FrameTime& time_;
    std::vector<Call> calls_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<FrameCallback> frameCallbacks_;
    // Entries in calls_ and routines_ per owner, so that a component destroyed with nothing
    // scheduled (most of them) is forgotten without a walk over everything that is.
    std::unordered_map<const Component*, uint32_t> listed_;
    // The due calls' times and sequences, kept between frames for its room.
    std::vector<std::pair<double, uint64_t>> dueScratch_;
    uint64_t nextSequence_ = 0;
    int nextFrameCallbackId_ = 1;
};

}  // namespace Engine
