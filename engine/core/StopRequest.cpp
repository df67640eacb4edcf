/*
 * Keeps the stop request in one process-wide atomic flag, which stays set until Clear.
 */
#include "engine/core/StopRequest.h"

#include <atomic>

namespace Engine {
namespace {

std::atomic<bool> g_requested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

}  // namespace

void StopRequest::Request() {
    // Relaxed order is enough, as the flag announces no other data.
    g_requested.store(true, std::memory_order_relaxed);
}

void StopRequest::Clear() {
    g_requested.store(false, std::memory_order_relaxed);
}

bool StopRequest::Requested() {
    return g_requested.load(std::memory_order_relaxed);
}

}  // namespace Engine
