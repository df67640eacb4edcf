/*
 * Checks that OrinSDK::Ins() creates its object on demand, returns the same one after the scene is
 * unloaded, and creates another for the next world.
 */
#include "OrinBasic/SDK/OrinSDK.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace OrinBasic::SDK {
namespace {

TEST(OrinSDK, OneBridgePerWorldOnAnObjectKeptAcrossScenes) {
    {
        Engine::World world;
        OrinSDK* sdk = OrinSDK::Ins();
        ASSERT_NE(sdk, nullptr);
        EXPECT_EQ(sdk->gameObject()->name(), "OrinSDK");
        EXPECT_EQ(OrinSDK::Ins(), sdk);
        world.UnloadScene();
        // Unloading the scene must spare this object, or the held pointer would dangle.
        EXPECT_EQ(OrinSDK::Ins(), sdk);
        EXPECT_EQ(sdk->GetOperators(), "android_Unknow");
    }
    Engine::World next;
    OrinSDK* fresh = OrinSDK::Ins();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->gameObject()->name(), "OrinSDK");
}

}  // namespace
}  // namespace OrinBasic::SDK
