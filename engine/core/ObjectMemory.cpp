#include "engine/core/ObjectMemory.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ORIN_OBJECT_SLABS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORIN_OBJECT_SLABS 0
#endif
#endif
#ifndef ORIN_OBJECT_SLABS
#define ORIN_OBJECT_SLABS 1
#endif

namespace Engine::ObjectMemory {
namespace {

constexpr size_t kSlabBytes = 64 * 1024;  // also the slabs' alignment: a block finds its slab
constexpr size_t kGrain = 16;             // blocks keep the heap's alignment
constexpr size_t kLargest = 1024;         // larger objects use the heap
constexpr size_t kClasses = kLargest / kGrain;
// Slabs are cut from regions mapped from the system, so that they do not fragment the heap with
// holes of their alignment; a region is never unmapped (its slabs are reused).
constexpr size_t kRegionBytes = 64 * kSlabBytes;
// Empty slabs kept with their pages (4 MiB: a chat of a few hundred bubbles taken apart and built
// again reuses them); beyond that an empty slab's pages go back to the system at once, so that
// the resident size falls when a long chat goes.
constexpr size_t kKeepEmpty = 64;

struct FreeBlock {
    FreeBlock* next;
};

struct Slab {
    Slab* prev = nullptr;  // in its class's list of slabs with room
    Slab* next = nullptr;
    FreeBlock* free = nullptr;
    size_t carved = 0;  // bytes from the start handed out at least once
    uint32_t live = 0;
    uint32_t blockSize = 0;
    bool hasRoom = true;
    bool resident = true;  // its pages were not given back since it was last used
};
constexpr size_t kHeader = (sizeof(Slab) + kGrain - 1) / kGrain * kGrain;

struct SizeClass {
    Slab* withRoom = nullptr;  // slabs with a free or uncarved block, most recently used first
    uint32_t slabs = 0;
};

struct Pool {
    std::mutex lock;
    SizeClass classes[kClasses];
    Usage usage;
    // Slabs of no class: resident ones first, kept as a stack.
    Slab* empty = nullptr;
    size_t emptyResident = 0;
    char* regionNext = nullptr;
    char* regionEnd = nullptr;

    // A slab of no class, from the empty ones or a region; null when the system has no memory.
    Slab* NewSlab() {
        if (Slab* s = empty) {
            empty = s->next;
            if (s->resident) --emptyResident;
            return s;
        }
        if (regionNext == regionEnd) {
            // Mapped with a slab's worth to spare, then trimmed to the alignment.
            const size_t span = kRegionBytes + kSlabBytes;
            void* mapped =
                mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (mapped == MAP_FAILED) return nullptr;
            const uintptr_t start = reinterpret_cast<uintptr_t>(mapped);
            const uintptr_t aligned = (start + kSlabBytes - 1) & ~(kSlabBytes - 1);
            if (aligned > start) munmap(mapped, aligned - start);
            const uintptr_t end = aligned + kRegionBytes;
            if (start + span > end) munmap(reinterpret_cast<void*>(end), start + span - end);
            regionNext = reinterpret_cast<char*>(aligned);
            regionEnd = reinterpret_cast<char*>(end);
        }
        void* memory = regionNext;
        regionNext += kSlabBytes;
        return static_cast<Slab*>(memory);
    }
    void DropSlab(Slab* s) {
        usage.slabBytes -= kSlabBytes;
        if (emptyResident < kKeepEmpty) {
            s->resident = true;
            ++emptyResident;
            s->next = empty;
            empty = s;
            return;
        }
        // Its pages go back; the slab goes to the bottom of the stack, behind the resident ones.
        madvise(s, kSlabBytes, MADV_DONTNEED);
        s->resident = false;
        s->next = nullptr;
        Slab** at = &empty;
        for (size_t i = 0; *at && i < emptyResident; ++i)
            at = &(*at)->next;
        s->next = *at;
        *at = s;
    }

    void Link(SizeClass& c, Slab* s) {
        s->prev = nullptr;
        s->next = c.withRoom;
        if (c.withRoom) c.withRoom->prev = s;
        c.withRoom = s;
        s->hasRoom = true;
    }
    void Unlink(SizeClass& c, Slab* s) {
        if (s->prev)
            s->prev->next = s->next;
        else
            c.withRoom = s->next;
        if (s->next) s->next->prev = s->prev;
        s->prev = s->next = nullptr;
        s->hasRoom = false;
    }
    bool Full(const Slab* s) const {
        return !s->free && s->carved + s->blockSize > kSlabBytes - kHeader;
    }

    void* Take(size_t cls) {
        SizeClass& c = classes[cls];
        Slab* s = c.withRoom;
        if (!s) {
            void* memory = NewSlab();
            if (!memory) return nullptr;
            s = new (memory) Slab();
            s->blockSize = static_cast<uint32_t>((cls + 1) * kGrain);
            ++c.slabs;
            usage.slabBytes += kSlabBytes;
            Link(c, s);
        }
        void* block;
        if (s->free) {
            block = s->free;
            s->free = s->free->next;
        } else {
            block = reinterpret_cast<char*>(s) + kHeader + s->carved;
            s->carved += s->blockSize;
        }
        ++s->live;
        ++usage.blocks;
        usage.blockBytes += s->blockSize;
        if (Full(s)) Unlink(c, s);
        return block;
    }

    void Give(void* block, size_t cls) {
        SizeClass& c = classes[cls];
        auto* s = reinterpret_cast<Slab*>(reinterpret_cast<uintptr_t>(block) & ~(kSlabBytes - 1));
        auto* f = static_cast<FreeBlock*>(block);
        f->next = s->free;
        s->free = f;
        --s->live;
        --usage.blocks;
        usage.blockBytes -= s->blockSize;
        if (!s->hasRoom) Link(c, s);
        // An empty slab goes back unless it is the class's last one.
        if (s->live == 0 && c.slabs > 1) {
            Unlink(c, s);
            --c.slabs;
            s->~Slab();
            DropSlab(s);
        }
    }
};

// Never destroyed: objects may be freed by static destructors after any other static is gone.
Pool& ThePool() {
    static Pool* pool = new Pool();
    return *pool;
}

size_t ClassOf(size_t size) {
    return size == 0 ? 0 : (size - 1) / kGrain;
}

}  // namespace

void* Allocate(size_t size) {
    if (ORIN_OBJECT_SLABS && size <= kLargest) {
        Pool& pool = ThePool();
        std::lock_guard<std::mutex> hold(pool.lock);
        if (void* block = pool.Take(ClassOf(size))) return block;
        throw std::bad_alloc();
    }
    return ::operator new(size);
}

void Free(void* block, size_t size) {
    if (!block) return;
    if (ORIN_OBJECT_SLABS && size <= kLargest) {
        Pool& pool = ThePool();
        std::lock_guard<std::mutex> hold(pool.lock);
        pool.Give(block, ClassOf(size));
        return;
    }
    ::operator delete(block);
}

Usage CurrentUsage() {
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> hold(pool.lock);
    return pool.usage;
}

}  // namespace Engine::ObjectMemory
