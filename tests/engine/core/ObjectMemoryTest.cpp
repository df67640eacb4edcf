#include "engine/core/ObjectMemory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

// A component of a size no other class in the test binary is likely to share.
class Ballast : public Component {
public:
    explicit Ballast(int v) { payload[0] = v; }
    int payload[100] = {};
};

TEST(ObjectMemory, BlocksAreReusedAndEmptySlabsGoBackToTheHeap) {
    const ObjectMemory::Usage before = ObjectMemory::CurrentUsage();
    std::vector<GameObject*> objects;
    {
        World world;
        for (int i = 0; i < 3000; ++i) {
            objects.push_back(world.CreateGameObject("O" + std::to_string(i)));
            objects.back()->AddComponent<Ballast>(i);
        }
        const ObjectMemory::Usage full = ObjectMemory::CurrentUsage();
        if (full.blocks == before.blocks) GTEST_SKIP() << "objects use the heap in this build";
        // Each object, its rect and its component.
        EXPECT_EQ(full.blocks - before.blocks, 9000u);
        // Every component still holds what it was made with: no two blocks overlap.
        for (int i = 0; i < 3000; ++i)
            EXPECT_EQ(objects[i]->GetComponent<Ballast>()->payload[0], i);

        // Half the objects go, and as many come: the freed blocks are used again.
        for (int i = 0; i < 3000; i += 2)
            world.DestroyImmediate(objects[i]);
        for (int i = 0; i < 3000; i += 2) {
            objects[i] = world.CreateGameObject("N");
            objects[i]->AddComponent<Ballast>(-i);
        }
        const ObjectMemory::Usage refilled = ObjectMemory::CurrentUsage();
        EXPECT_EQ(refilled.blocks, full.blocks);
        EXPECT_EQ(refilled.slabBytes, full.slabBytes);
        for (int i = 0; i < 3000; ++i)
            EXPECT_EQ(objects[i]->GetComponent<Ballast>()->payload[0], i % 2 ? i : -i);
    }
    // All gone: the blocks are back and each class keeps at most one empty slab.
    const ObjectMemory::Usage after = ObjectMemory::CurrentUsage();
    EXPECT_EQ(after.blocks, before.blocks);
    EXPECT_LE(after.slabBytes, before.slabBytes + 3 * 64 * 1024);
}

TEST(ObjectMemory, SizesAboveTheLargestClassUseTheHeap) {
    const ObjectMemory::Usage before = ObjectMemory::CurrentUsage();
    void* large = ObjectMemory::Allocate(4096);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(ObjectMemory::CurrentUsage().blocks, before.blocks);
    ObjectMemory::Free(large, 4096);
}

}  // namespace
