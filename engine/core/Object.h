#pragma once
// Base of everything that lives in a scene (game objects and components). An object owns a small
// shared control block; weak handles (`Ref<T>`) hold the block and read null once the object is
// gone, which is how "if the screen still exists" is asked everywhere. The block is made when the
// first handle is: most objects of a bubble are never watched.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/ObjectMemory.h"

namespace Engine {

class Object;

struct ObjectControl {
    Object* object = nullptr;  // null once the object is destroyed
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Scene objects live in slabs of their own (ObjectMemory.h). Delete through the virtual
    // destructor passes the size of the object's own class.
    static void* operator new(size_t size) { return ObjectMemory::Allocate(size); }
    static void operator delete(void* block, size_t size) { ObjectMemory::Free(block, size); }

    uint64_t GetInstanceID() const { return instanceId_; }
    const std::shared_ptr<ObjectControl>& Control() const;

private:
    mutable std::shared_ptr<ObjectControl> control_;
    uint64_t instanceId_;
};

}  // namespace Engine
