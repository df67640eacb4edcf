#pragma once
// The memory of scene objects (game objects and components). A chat holds tens of thousands of
// them, made a few at a time and often all freed at once; in the general-purpose heap each free
// merges neighbouring blocks and sweeps the heap's lists of small blocks again, which made taking
// a long chat apart cost more than building it. Here objects of one size class share 64 KiB
// slabs, cut from regions mapped from the system: a free puts the block on its slab's list, and
// a slab whose objects have all gone leaves its class (one empty slab per class stays, so that
// making and dropping one object does not take a slab and give it back each time); a few empty
// slabs keep their pages for the next class that needs one, the pages of the others go back to
// the system. Objects above the largest class, and every object in builds with the address
// sanitizer (which must see each object's lifetime), use the heap as before. Any thread may
// allocate and free.
#include <cstddef>

namespace Engine::ObjectMemory {

void* Allocate(size_t size);
// `size` is what Allocate was asked for (a sized delete of the object's own class gives it).
void Free(void* block, size_t size);

// For tests and benchmarks (the heap's own statistics do not see this memory): the blocks handed
// out and not freed, their bytes, and the bytes of the slabs that size classes hold.
struct Usage {
    size_t blocks = 0;
    size_t blockBytes = 0;
    size_t slabBytes = 0;
};
Usage CurrentUsage();

}  // namespace Engine::ObjectMemory
