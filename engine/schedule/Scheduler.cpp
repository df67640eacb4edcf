#include "engine/schedule/Scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Engine {

void Scheduler::Invoke(Component* owner, std::string_view name, float delay, float interval,
                       std::function<void()> call) {
    if (!call) return;
    calls_.push_back(Call{Ref<Component>(owner), owner, std::string(name),
                          time_.time + std::max(0.0f, delay), interval, nextSequence_++,
                          std::move(call)});
    Listed(owner);
}

void Scheduler::CancelInvoke(const Component* owner, std::string_view name) {
    for (auto& c : calls_)
        if (c.ownerKey == owner && (name.empty() || c.name == name)) c.cancelled = true;
}

bool Scheduler::IsInvoking(const Component* owner, std::string_view name) const {
    for (auto& c : calls_)
        if (!c.cancelled && c.ownerKey == owner && (name.empty() || c.name == name)) return true;
    return false;
}

void Scheduler::StartRoutine(Component* owner, Routine routine) {
    if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) return;
    // Run up to the first wait now, as a routine started in Update would.
    if (!routine.Step(time_.time, time_.frames)) return;
    auto entry = std::make_unique<RoutineEntry>();
    entry->owner = Ref<Component>(owner);
    entry->ownerKey = owner;
    entry->routine = std::move(routine);
    routines_.push_back(std::move(entry));
    Listed(owner);
}

void Scheduler::StopRoutines(const Component* owner) {
    for (auto& r : routines_)
        if (r->ownerKey == owner) r->stopped = true;
}

int Scheduler::AddFrameCallback(Component* owner, std::function<void()> call) {
    int id = nextFrameCallbackId_++;
    frameCallbacks_.push_back(
        FrameCallback{id, owner != nullptr, Ref<Component>(owner), std::move(call)});
    return id;
}

void Scheduler::RemoveFrameCallback(int id) {
    for (auto& f : frameCallbacks_)
        if (f.id == id) f.call = nullptr;
}

void Scheduler::RunFrameCallbacks() {
    size_t count = frameCallbacks_.size();
    for (size_t i = 0; i < count; ++i) {
        auto& f = frameCallbacks_[i];
        if (!f.call || (f.owned && !f.owner)) continue;
        auto call = f.call;  // the callback may add callbacks and reallocate the list
        call();
    }
    std::erase_if(frameCallbacks_,
                  [](const FrameCallback& f) { return !f.call || (f.owned && !f.owner); });
}

void Scheduler::RunDue(double gameTime, uint64_t frame) {
    // Delayed calls: those due now, in due-time then scheduling order. Calls scheduled while
    // running wait for the next frame, so a zero-delay call cannot loop within one frame.
    // The list of a frame before is used again (a call that steps the world meanwhile gets a
    // list of its own).
    std::vector<std::pair<double, uint64_t>> due = std::move(dueScratch_);
    due.clear();
    for (const Call& c : calls_)
        if (!c.cancelled && c.dueAt <= gameTime) due.emplace_back(c.dueAt, c.sequence);
    std::sort(due.begin(), due.end());
    for (const auto& entry : due) {
        const uint64_t seq = entry.second;
        // The list is in scheduling order (calls are appended with rising numbers and removed
        // in place), so a call is found by halving: a frame in which thousands fall due (a long
        // transcript rebuilt) stays linear.
        auto it = std::lower_bound(calls_.begin(), calls_.end(), seq,
                                   [](const Call& c, uint64_t s) { return c.sequence < s; });
        if (it == calls_.end() || it->sequence != seq || it->cancelled) continue;
        if (!it->owner) {
            it->cancelled = true;
            continue;
        }
        // Held outside the list, which the call may grow. A one-shot call is done with its
        // entry, so it is moved out; a repeating one stays for its next turn.
        std::function<void()> call;
        if (it->interval >= 0) {
            call = it->call;
            it->dueAt += std::max(it->interval, 1e-4f);
        } else {
            call = std::move(it->call);
            it->cancelled = true;
        }
        call();
    }
    dueScratch_ = std::move(due);
    std::erase_if(calls_, [this](const Call& c) {
        if (c.cancelled) Unlisted(c.ownerKey);
        return c.cancelled;
    });

    // Routines started during this phase have already run to their first wait.
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry* r = routines_[i].get();
        if (r->stopped || !r->owner) {
            r->stopped = true;
            continue;
        }
        if (!r->routine.Step(gameTime, frame)) r->stopped = true;
    }
    std::erase_if(routines_, [this](const std::unique_ptr<RoutineEntry>& r) {
        if (r->stopped) Unlisted(r->ownerKey);
        return r->stopped;
    });
}

void Scheduler::Listed(const Component* owner) {
    ++listed_[owner];
}

void Scheduler::Unlisted(const Component* owner) {
    auto it = listed_.find(owner);
    if (it != listed_.end() && --it->second == 0) listed_.erase(it);
}

void Scheduler::ForgetOwner(const Component* owner) {
    if (!listed_.count(owner)) return;
    CancelInvoke(owner, {});
    StopRoutines(owner);
}

std::vector<PendingInvoke> Scheduler::Pending() const {
    std::vector<PendingInvoke> out;
    for (auto& c : calls_) {
        if (c.cancelled || !c.owner) continue;
        std::string who = c.owner->gameObject() ? c.owner->gameObject()->Path() : "?";
        out.push_back({who + ":" + std::string(c.owner->TypeName()), c.name, c.dueAt});
    }
    return out;
}

std::optional<double> Scheduler::NextDueTime(double now) const {
    std::optional<double> next;
    auto consider = [&next](double at) {
        if (!next || at < *next) next = at;
    };
    for (const Call& c : calls_)
        if (!c.cancelled && c.owner) consider(c.dueAt);
    for (const auto& r : routines_) {
        if (r->stopped || !r->owner || r->routine.Done()) continue;
        consider(r->routine.ResumeAt().value_or(now));
    }
    return next;
}

}  // namespace Engine
