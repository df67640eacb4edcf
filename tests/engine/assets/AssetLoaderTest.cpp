/*
 * Checks the life of an asset handle, from the request through completion to release. A
 * synchronous load returns a finished handle, while an asynchronous one waits in the world's
 * AssetLoadQueue until the next Step, which finishes it and runs its listeners. Release, called
 * directly or through the destruction of a bound object, ends a handle at either stage. The tests
 * write small files into a temporary content root and watch the handles, the queue and the log.
 */
#include "engine/assets/AssetLoader.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetLoadQueue.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/engine/assets/ContentFixture.h"
#include "tests/engine/assets/TestComponents.h"

using namespace Engine;
using namespace AssetsTest;

namespace {

// Members are built in the order declared and go in reverse, so the content root is in place
// before the world and the loader exist and outlasts both.
class AssetLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestComponents();
        content.Write(
            "UI/Screen.prefab",
            R"({"name": "Screen", "components": [{"type": "Label", "properties": {"text": "s"}}]})");
    }
    TempContent content;
    World world;
    AssetLoader assets;
};

TEST_F(AssetLoaderTest, SyncLoadIsDoneAtOnceAndInstantiates) {
    auto handle = assets.LoadSync("Assets/Resources/UI/Screen.prefab");
    EXPECT_TRUE(handle->isDone());
    ASSERT_NE(handle->object(), nullptr);
    // The handle keeps the normalized path: the "Assets/Resources/" prefix and the extension are
    // gone, so both ways of writing it name the same asset.
    EXPECT_EQ(handle->path(), "UI/Screen");
    EXPECT_EQ(handle->object()->path(), "UI/Screen");
    GameObject* screen = handle->Instantiate();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetComponent<Label>()->text, "s");
    EXPECT_EQ(assets.LoadSync("UI/Screen")->object(), handle->object());  // parsed once

    int calls = 0;
    handle->AddCompletionListener([&](AssetHandle& h) {
        // The listener gets the very handle it was added to, not a copy.
        EXPECT_EQ(&h, handle.get());
        ++calls;
    });
    EXPECT_EQ(calls, 1);  // already done: called at once
}

TEST_F(AssetLoaderTest, BasePathAppliesToRelativePathsOnly) {
    AssetLoader ui("UI");
    EXPECT_NE(ui.LoadSync("Screen")->object(), nullptr);
    // The base path is not put before a path that starts at "Assets/Resources"; otherwise this
    // would look for "UI/UI/Screen" and find nothing.
    EXPECT_NE(ui.LoadSync("Assets/Resources/UI/Screen.prefab")->object(), nullptr);
}

TEST_F(AssetLoaderTest, AsyncLoadCompletesInTheNextFrameOnly) {
    std::vector<std::string> order;
    auto handle = assets.LoadAsync("UI/Screen");
    handle->AddCompletionListener([&](AssetHandle& h) {
        order.push_back("first " + std::to_string(h.isDone()));
        // A load asked for from a completion waits for the frame after.
        auto next = assets.LoadAsync("UI/Screen");
        // `next` is captured by value, so the waiting listener itself holds a reference to its
        // handle after the local variable is gone.
        next->AddCompletionListener([&, next](AssetHandle&) { order.push_back("nested"); });
    });
    handle->AddCompletionListener([&](AssetHandle& h) {
        order.push_back("second");
        EXPECT_NE(h.Instantiate(), nullptr);
    });
    EXPECT_FALSE(handle->isDone());
    EXPECT_EQ(handle->object(), nullptr);
    EXPECT_EQ(world.Service<AssetLoadQueue>().pending(), 1u);

    // One step finishes the handle first and then runs its listeners in the order they were added,
    // so the first already sees isDone() as 1. The load requested inside it is not served in the
    // same pass, which is why "nested" is absent until the second step.
    world.Step();
    EXPECT_TRUE(handle->isDone());
    EXPECT_NE(handle->object(), nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"first 1", "second"}));
    EXPECT_NE(world.Find("Screen"), nullptr);

    world.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"first 1", "second", "nested"}));
    world.Step();
    EXPECT_EQ(order.size(), 3u);  // each listener ran once
}

TEST_F(AssetLoaderTest, MissingPathGivesADoneHandleWithoutObjectAndOneLine) {
    LogCapture log;
    auto sync = assets.LoadSync("UI/Missing");
    EXPECT_TRUE(sync->isDone());
    EXPECT_EQ(sync->object(), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("asset 'UI/Missing' not found"), std::string::npos);

    bool called = false;
    auto async = assets.LoadAsync("UI/Missing");
    // A failed load still completes and calls its listeners, so a listener has to ask hasAsset()
    // before it uses the asset.
    async->AddCompletionListener([&](AssetHandle& h) {
        called = true;
        EXPECT_FALSE(h.hasAsset());
    });
    world.Step();
    EXPECT_TRUE(called);
    // The second attempt logs again: one line for the synchronous load and one for the
    // asynchronous load.
    EXPECT_EQ(log.lines.size(), 2u);

    // A malformed template has been reported by the template loader; the loader adds nothing.
    content.Write("UI/Bad.prefab", "{");
    EXPECT_EQ(assets.LoadSync("UI/Bad")->object(), nullptr);
    EXPECT_EQ(log.lines.size(), 3u) << log.Joined();
}

TEST_F(AssetLoaderTest, BoundHandleIsReleasedWhenItsObjectIsDestroyed) {
    auto handle = assets.LoadSync("UI/Screen");
    GameObject* screen = handle->Instantiate();
    handle->BindTo(screen);
    EXPECT_EQ(assets.openHandles(), 1u);
    world.Step();
    // A frame in which the bound object lives on must not release the handle.
    EXPECT_FALSE(handle->released());

    // The release is checked after a step here, because Destroy is followed by the frame that
    // carries it out; the tests with DestroyImmediate check without one.
    world.Destroy(screen);
    world.Step();
    EXPECT_TRUE(handle->released());
    EXPECT_EQ(handle->object(), nullptr);
    EXPECT_EQ(assets.openHandles(), 0u);
}

TEST_F(AssetLoaderTest, ReleasedBeforeCompletionNoListenerRuns) {
    GameObject* owner = world.CreateGameObject("Owner");
    auto bound = assets.LoadAsync("UI/Screen");
    bound->BindTo(owner);
    auto dropped = assets.LoadAsync("UI/Screen");
    int calls = 0;
    bound->AddCompletionListener([&](AssetHandle&) { ++calls; });
    dropped->AddCompletionListener([&](AssetHandle&) { ++calls; });
    // Two ways to give up a load before its frame: this handle is released directly, the other
    // through the destruction of its owner. Both must leave the queue and the count of open
    // handles.
    dropped->Release();
    world.DestroyImmediate(owner);
    EXPECT_TRUE(bound->released());
    world.Step();
    EXPECT_EQ(calls, 0);
    // Release is not completion: a handle given up early never becomes done.
    EXPECT_FALSE(bound->isDone());
    EXPECT_EQ(assets.openHandles(), 0u);
    EXPECT_EQ(world.Service<AssetLoadQueue>().pending(), 0u);
}

TEST_F(AssetLoaderTest, HandleKeptOnlyByItsBindingLivesUntilTheObjectGoes) {
    GameObject* owner = world.CreateGameObject("Owner");
    std::weak_ptr<AssetHandle> watch;
    {
        auto handle = assets.LoadSync("UI/Screen");
        handle->BindTo(owner);
        // A weak_ptr does not keep the handle alive, so once this scope drops `handle` the
        // reference held by the binding is what keeps it.
        watch = handle;
    }
    ASSERT_FALSE(watch.expired());
    EXPECT_NE(watch.lock()->object(), nullptr);
    world.DestroyImmediate(owner);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(assets.openHandles(), 0u);
}

TEST_F(AssetLoaderTest, TextsAndPicturesLoadByExtension) {
    content.Write("Config/Rules.xml", "<rules/>");
    auto text = assets.LoadSync("Config/Rules.xml");
    // The extension in the path chooses the kind: .xml gives a text, .png below a picture.
    EXPECT_EQ(text->kind(), AssetKind::Text);
    ASSERT_NE(text->text(), nullptr);
    EXPECT_EQ(*text->text(), "<rules/>");

    LogCapture log;
    auto picture = assets.LoadSync("Art/None.png");
    EXPECT_EQ(picture->kind(), AssetKind::Picture);
    EXPECT_TRUE(picture->isDone());
    // A missing picture gives a finished handle with a null picture and one log line, just as a
    // missing template does.
    EXPECT_EQ(picture->picture(), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(assets.LoadSync("Config/None.json")->text(), nullptr);
    EXPECT_EQ(log.lines.size(), 2u);
}

// Uses no fixture, so no world exists whose next frame could finish the load; LoadAsync has to
// finish it before it returns.
TEST(AssetLoaderWithoutWorld, AsyncLoadCompletesAtOnce) {
    TempContent content;
    content.Write("UI/Empty.prefab", "{}");
    AssetLoader assets;
    auto handle = assets.LoadAsync("UI/Empty");
    EXPECT_TRUE(handle->isDone());
    EXPECT_NE(handle->object(), nullptr);
}

}  // namespace
