#pragma once
// Where the code of a World finds the persistent key-value store:
//   World::Current()->Service<StorageService>().store()
// The app attaches its save file with Use(); until then (tests, tools) the world has a fresh
// in-memory store of its own, so every test world starts from an empty save.
#include <memory>

#include "engine/core/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"

namespace Engine {

class StorageService final : public WorldService {
public:
    explicit StorageService(World&) {}

    KeyValueStore& store();
    // Not owned; it must outlive the world's shutdown, where leave-time writers still save.
    // Null goes back to the world's in-memory store.
    void Use(KeyValueStore* store) { attached_ = store; }

private:
    KeyValueStore* attached_ = nullptr;
    std::unique_ptr<MemoryKeyValueStore> memory_;
};

}  // namespace Engine
