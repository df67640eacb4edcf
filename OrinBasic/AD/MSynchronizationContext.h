#pragma once
// Runs work on the main thread: a result posted from the thread that made the context runs at
// once; one posted from any other thread (an ad network's notification) waits in a queue until
// the next Update, which the ad managers call every frame. The queue is the only structure it
// shares between threads.
//
// One context per world, made on the main thread with the world's first ad manager (the world
// service is never asked for from another thread: units keep a reference to it from when they
// were made, and post through that).
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/core/World.h"

namespace OrinBasic::AD {

class MSynchronizationContext final : public Engine::WorldService {
public:
    using Callback = std::function<void(void*)>;

    MSynchronizationContext() : mainThreadId(std::this_thread::get_id()) {}
    explicit MSynchronizationContext(Engine::World&) : MSynchronizationContext() {}

    // The current world's context (main thread only); without a world, one for the process.
    static MSynchronizationContext& Instance();

    void Post(Callback callback, void* state);
    // Runs the queued actions, first in first out, until the queue is empty (also those queued
    // while it runs).
    void Update();

    const std::thread::id mainThreadId;

private:
    std::mutex mutex_;
    std::deque<std::function<void()>> queue;
};

}  // namespace OrinBasic::AD
