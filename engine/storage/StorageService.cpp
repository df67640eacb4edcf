/*
 * Returns the attached store, or else a memory store created on first request.
 */
#include "engine/storage/StorageService.h"

namespace Engine {

KeyValueStore& StorageService::store() {
    if (attached_) return *attached_;
    if (!memory_) memory_ = std::make_unique<MemoryKeyValueStore>();
    return *memory_;
}

}  // namespace Engine
