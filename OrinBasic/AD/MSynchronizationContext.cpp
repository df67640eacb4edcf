/*
 * Moves callbacks to the thread that made the context: Post runs or queues them, Update drains the
 * queue.
 */
#include "OrinBasic/AD/MSynchronizationContext.h"

namespace OrinBasic::AD {

MSynchronizationContext& MSynchronizationContext::Instance() {
    if (Engine::World* world = Engine::World::Current())
        return world->Service<MSynchronizationContext>();
    static MSynchronizationContext withoutWorld;
    return withoutWorld;
}

void MSynchronizationContext::Post(Callback callback, void* state) {
    if (!callback) return;
    if (std::this_thread::get_id() == mainThreadId) {
        callback(state);
        return;
    }
    std::lock_guard lock(mutex_);
    queue.push_back([callback = std::move(callback), state] { callback(state); });
}

void MSynchronizationContext::Update() {
    for (;;) {
        std::function<void()> action;
        {
            std::lock_guard lock(mutex_);
            if (queue.empty()) return;
            action = std::move(queue.front());
            queue.pop_front();
        }
        // Runs after the lock is released: other threads can post during a slow action, and an
        // action that calls Update again does not lock the non-recursive mutex twice.
        action();
    }
}

}  // namespace OrinBasic::AD
