/*
 * Runs the screen manager against a real world and small prefab templates written to a temporary
 * resource folder. Each test opens screens by path, directly or through the load queue, then
 * checks the returned object, the table of open screens keyed by GUID and the per-path lists of
 * closed screens kept for reuse. Small screen classes, registered by name so that the templates
 * can refer to them, vary the layer, the depth and the behaviour on close. Destruction and queued
 * loads finish in a world step, so tests step the world before checking either.
 */
#include "OrinBasic/UI/UIMgr.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "OrinBasic/UI/Empty4Raycast.h"
#include "OrinBasic/UI/RegisterUIComponents.h"
#include "OrinBasic/XDebug/XDebug.h"
#include "engine/assets/AssetLoadQueue.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "tests/support/LogCapture.h"

using namespace OrinBasic::UI;
using Engine::GameObject;

namespace {

// Screens of the test templates.
class CachedScreen : public UIBase {
public:
    std::string_view TypeName() const override { return "CachedScreen"; }
    // With 1 a closed screen is deactivated and kept for the next open of its path, unless the
    // close is forced. The plain UIBase screen is destroyed instead.
    int32_t CloseType() const override { return 1; }
    static void Reflect(Engine::TypeBuilder<CachedScreen>& t) { t.Base<UIBase>(); }
};

// Its depth of 350 differs from the 300 of the BannerUI layer, which SetChangeDepth needs to have
// any effect. The return type is written in full because the method UIType hides the enum of the
// same name inside the class.
class BannerScreen : public UIBase {
public:
    std::string_view TypeName() const override { return "BannerScreen"; }
    ::OrinBasic::UI::UIType UIType() const override { return UIType::BannerUI; }
    int32_t UIDepth() const override { return 350; }
    static void Reflect(Engine::TypeBuilder<BannerScreen>& t) { t.Base<UIBase>(); }
};

class NoLayerScreen : public UIBase {
public:
    std::string_view TypeName() const override { return "NoLayerScreen"; }
    ::OrinBasic::UI::UIType UIType() const override {
        // A value that matches none of the nine layers, so opening this screen has to fail after
        // its template was already loaded.
        return static_cast<::OrinBasic::UI::UIType>(7);
    }
    static void Reflect(Engine::TypeBuilder<NoLayerScreen>& t) { t.Base<UIBase>(); }
};

// A screen whose close runs a test's hook (to open or close other screens meanwhile).
class HookScreen : public UIBase {
public:
    std::string_view TypeName() const override { return "HookScreen"; }
    void OnClose() override {
        // The hook runs before the base class does its part, so it acts on the manager while this
        // screen's close is still under way.
        if (hook) hook(this);
        UIBase::OnClose();
    }
    std::function<void(HookScreen*)> hook;
    static void Reflect(Engine::TypeBuilder<HookScreen>& t) { t.Base<UIBase>(); }
};

// These objects are built before main runs, so the type names are known before any template that
// mentions them is loaded.
const Engine::ComponentRegistration<CachedScreen> cachedRegistration("CachedScreen");
const Engine::ComponentRegistration<BannerScreen> bannerRegistration("BannerScreen");
const Engine::ComponentRegistration<NoLayerScreen> noLayerRegistration("NoLayerScreen");
const Engine::ComponentRegistration<HookScreen> hookRegistration("HookScreen");

// Screens are opened by these full paths, while Write takes the part after "Assets/Resources/".
// Both must name the same file.
const std::string kPlain = "Assets/Resources/UI/Test/Plain.prefab";
const std::string kCached = "Assets/Resources/UI/Test/Cached.prefab";
const std::string kBanner = "Assets/Resources/UI/Test/Banner.prefab";
const std::string kBare = "Assets/Resources/UI/Test/Bare.prefab";
const std::string kNoLayer = "Assets/Resources/UI/Test/NoLayer.prefab";
const std::string kHook = "Assets/Resources/UI/Test/Hook.prefab";
// No file is written for this path by the fixture, so loading it fails until a test creates one.
const std::string kMissing = "Assets/Resources/UI/Test/Missing.prefab";

// Warning and error lines while it lives; standard error stays quiet meanwhile.
using LogCapture = Engine::test::ProblemLogCapture;

// Points the global resource root at a private folder and puts the old one back at the end. The
// manager is the last member and so is destroyed first, while the loader it points to and the
// world still exist.
class UIMgrTest : public ::testing::Test {
protected:
    UIMgrTest() : previousRoot_(Engine::Resources::Root()) {
        // The process id keeps parallel test processes apart, and the counter separates fixtures
        // within one process.
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("orin-uimgr-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        Engine::Resources::SetRoot(root_.string());
        RegisterUIComponents();
        Write("UI/Test/Plain.prefab", R"({"name": "Plain", "components": [{"type": "UIBase"}]})");
        Write("UI/Test/Cached.prefab",
              R"({"name": "Cached", "components": [{"type": "CachedScreen"}]})");
        Write("UI/Test/Banner.prefab",
              R"({"name": "Banner", "components": [{"type": "BannerScreen"}],
                  "children": [{"name": "Body"}]})");
        // Has no component at all, so the manager must supply the screen component itself.
        Write("UI/Test/Bare.prefab", R"({"name": "Bare", "rect": {"sizeDelta": [10, 10]}})");
        Write("UI/Test/NoLayer.prefab",
              R"({"name": "NoLayer", "components": [{"type": "NoLayerScreen"}]})");
        Write("UI/Test/Hook.prefab", R"({"name": "Hook", "components": [{"type": "HookScreen"}]})");
        canvas = Engine::Canvas::CreateRoot(world);
        // The manager builds its layers under "Canvas/Main", so this object must exist before the
        // first call to Mgr.
        world.CreateGameObject("Main", canvas->gameObject());
    }
    ~UIMgrTest() override {
        Engine::Resources::SetRoot(previousRoot_);
        // The error_code form reports a failed cleanup without throwing, which would end the
        // program from inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Creates the missing folders first, since a file stream does not. The temporary stream closes
    // at the end of its statement, so the file is complete on return.
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::path file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // Built on first use rather than in the constructor, because the manager reads the scene when
    // it is built and some tests must add cameras first.
    UIMgr& Mgr() {
        if (!mgr_) mgr_ = std::make_unique<UIMgr>(&assets);
        return *mgr_;
    }
    // Passes null through, so a failed open can be handed in directly.
    static UIBase* Screen(GameObject* object) {
        return object ? object->GetComponent<UIBase>() : nullptr;
    }
    GameObject* Layer(const char* name) { return world.Find(std::string("Canvas/Main/") + name); }

    Engine::World world;
    Engine::AssetLoader assets;
    Engine::Canvas* canvas = nullptr;

private:
    std::string previousRoot_;
    std::filesystem::path root_;
    std::unique_ptr<UIMgr> mgr_;
};

TEST_F(UIMgrTest, BuildsNineLayersWithTheirDepthAndDrawingOrder) {
    struct Expected {
        const char* name;
        UIType type;
        float z;
        int order;  // -1: no drawing-order override
    };
    // Listed in child order. Depth falls by 100 from one layer to the next, from 200 to -600, and
    // from SceneUI onwards the drawing order is the depth with its sign turned.
    const Expected layers[] = {
        {"HUDUI", UIType::HUDUI, 200, -1},           {"SceneBack", UIType::SceneBack, 100, -1},
        {"SceneUI", UIType::SceneUI, 0, 0},          {"WindowUI", UIType::WindowUI, -100, 100},
        {"WarningUI", UIType::WarningUI, -200, 200}, {"BannerUI", UIType::BannerUI, -300, 300},
        {"LoadingUI", UIType::LoadingUI, -400, 400}, {"DisplayUI", UIType::DisplayUI, -500, 500},
        {"TopUI", UIType::TopUI, -600, 600},
    };
    UIMgr& mgr = Mgr();
    ASSERT_TRUE(mgr.valid());
    GameObject* main = world.Find("Canvas/Main");
    ASSERT_EQ(main->childCount(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        const Expected& e = layers[i];
        GameObject* layer = main->GetChild(i);
        EXPECT_EQ(layer->name(), e.name);
        ASSERT_EQ(mgr.GetUIParent(e.type), layer->rectTransform()) << e.name;
        Engine::RectTransform* rect = layer->rectTransform();
        EXPECT_EQ(rect->anchorMin(), (Engine::Vector2{0, 0})) << e.name;
        EXPECT_EQ(rect->anchorMax(), (Engine::Vector2{1, 1})) << e.name;
        EXPECT_EQ(rect->sizeDelta(), (Engine::Vector2{0, 0})) << e.name;
        EXPECT_EQ(rect->anchoredPosition3D().z, e.z) << e.name;
        EXPECT_EQ(layer->layer(), 5) << e.name;
        auto* order = layer->GetComponent<Engine::Canvas>();
        if (e.order < 0) {
            // The two rearmost layers have no canvas of their own, and so no raycaster either.
            EXPECT_EQ(order, nullptr) << e.name;
            EXPECT_EQ(layer->GetComponent<Engine::GraphicRaycaster>(), nullptr) << e.name;
        } else {
            ASSERT_NE(order, nullptr) << e.name;
            EXPECT_TRUE(order->overrideSorting()) << e.name;
            EXPECT_EQ(order->sortingOrder(), e.order) << e.name;
            EXPECT_NE(layer->GetComponent<Engine::GraphicRaycaster>(), nullptr) << e.name;
        }
    }
    // A number between the named values that belongs to no layer must give null rather than a
    // neighbouring layer.
    EXPECT_EQ(mgr.GetUIParent(static_cast<UIType>(3)), nullptr);
    EXPECT_EQ(mgr.CanvasTrans.Get(), canvas->rectTransform());
    EXPECT_EQ(mgr.Canvas.Get(), canvas);
}

TEST_F(UIMgrTest, UICameraIsTheMainCameraWhenBuilt) {
    // The untagged camera is created first, so taking whichever camera comes first would fail. The
    // tag has to decide.
    GameObject* other = world.CreateGameObject("Other Camera");
    other->AddComponent<Engine::Camera>();
    GameObject* main = world.CreateGameObject("Main Camera");
    main->SetTag("MainCamera");
    auto* camera = main->AddComponent<Engine::Camera>();
    EXPECT_EQ(Mgr().UICamera.Get(), camera);
}

TEST_F(UIMgrTest, UICameraIsNullInASceneWithoutCamera) {
    EXPECT_TRUE(Mgr().valid());
    EXPECT_EQ(Mgr().UICamera.Get(), nullptr);
}

TEST_F(UIMgrTest, RootScalerMatchesHeightOnlyAboveSixteenByNine) {
    struct Case {
        float w, h, expected;
    };
    // 2400 by 1080 is about 2.22, wider than 16:9 (about 1.78), so height is matched. 1920 by 1080
    // is exactly 16:9 and stays at 0, as does the upright 750 by 1334, about 0.56.
    for (Case c : {Case{2400, 1080, 1}, Case{1920, 1080, 0}, Case{750, 1334, 0}}) {
        auto* scaler = canvas->gameObject()->GetComponent<Engine::CanvasScaler>();
        // All rounds share one scaler, so the 1 left by the first case must be cleared.
        scaler->SetMatchWidthOrHeight(0);
        world.Service<Engine::CanvasSystem>().SetScreenSize({c.w, c.h});
        // The scaler is adjusted while the manager is built, so each case needs a new manager,
        // made after the screen size is set.
        UIMgr mgr(&assets);
        EXPECT_EQ(scaler->matchWidthOrHeight(), c.expected) << c.w << "x" << c.h;
    }
}

TEST_F(UIMgrTest, WithoutUIRootLogsAndOpensNothing) {
    // Removed immediately, so the root is already gone when the manager looks for it.
    world.DestroyImmediate(canvas->gameObject());
    // Logging is switched on only around the constructor, whose message is checked below, and
    // switched off again for later tests.
    OrinBasic::XDebug::SetLogActive(1);
    LogCapture log;
    UIMgr mgr(&assets);
    OrinBasic::XDebug::SetLogActive(0);
    EXPECT_FALSE(mgr.valid());
    EXPECT_TRUE(log.Contains("UIRoot not found"));
    EXPECT_EQ(mgr.CreateUIByPath(kPlain), nullptr);
    // A marker that is never dereferenced: it shows that the callback really ran and passed null,
    // at once and without a step.
    GameObject* delivered = reinterpret_cast<GameObject*>(1);
    mgr.CreateUIByPathAsync(kPlain, UIMgr::ScreenCallback([&](GameObject* o) { delivered = o; }));
    EXPECT_EQ(delivered, nullptr);
}

TEST_F(UIMgrTest, GuidsCountFromOneAndSkipTheLargestValue) {
    UIMgr& mgr = Mgr();
    GameObject* a = mgr.CreateUIByPath(kCached);
    GameObject* b = mgr.CreateUIByPath(kCached, false);
    EXPECT_EQ(Screen(a)->GUID, 1);
    EXPECT_EQ(Screen(b)->GUID, 2);
    // Closing puts the first screen in the reuse list. The next open returns the same object with
    // a fresh GUID of 3, so an old id cannot refer to a reopened screen.
    mgr.Close(1);
    // Reopening the cached screen counts as an open.
    EXPECT_EQ(mgr.CreateUIByPath(kCached, false), a);
    EXPECT_EQ(Screen(a)->GUID, 3);

    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    // From kMax - 2 the next id is kMax - 1. The one after would be kMax, which is replaced by 0,
    // and counting goes on from there without overflowing.
    mgr.m_nextGUID = kMax - 2;
    EXPECT_EQ(mgr.GetNextGUID(), kMax - 1);
    EXPECT_EQ(mgr.GetNextGUID(), 0);
    EXPECT_EQ(mgr.GetNextGUID(), 1);
}

TEST_F(UIMgrTest, SyncOpenPlacesTheScreenOnItsLayerAndRegistersIt) {
    UIMgr& mgr = Mgr();
    GameObject* banner = mgr.CreateUIByPath(kBanner);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->parent(), Layer("BannerUI"));
    UIBase* ui = Screen(banner);
    EXPECT_EQ(ui->UIPath, kBanner);
    EXPECT_EQ(ui->mgr, &mgr);
    // The table key must equal the screen's own GUID, since Close finds the screen by that id.
    EXPECT_EQ(mgr.m_UIOpening.at(ui->GUID).Get(), ui);
    EXPECT_EQ(mgr.GetUIByPath(kBanner), ui);
    Engine::RectTransform* rect = banner->rectTransform();
    // Zero offsets on both corners mean that the screen fills its layer exactly, and z 0 leaves
    // the depth to the layer.
    EXPECT_EQ(rect->offsetMin(), (Engine::Vector2{0, 0}));
    EXPECT_EQ(rect->offsetMax(), (Engine::Vector2{0, 0}));
    EXPECT_EQ(rect->anchoredPosition3D().z, 0);

    // A template without a screen component gets a plain one, on the default layer.
    GameObject* bare = mgr.CreateUIByPath(kBare);
    ASSERT_NE(Screen(bare), nullptr);
    EXPECT_EQ(bare->parent(), Layer("WindowUI"));

    // Typed opens give null for a screen of another class.
    EXPECT_NE(mgr.CreateUIByPath<BannerScreen>(kBanner), nullptr);
    // The banner is a UIBase but not a CachedScreen, so the cast fails and the typed open gives
    // null.
    EXPECT_EQ(mgr.CreateUIByPath<CachedScreen>(kBanner), nullptr);
}

TEST_F(UIMgrTest, FailedOpensRegisterNothing) {
    UIMgr& mgr = Mgr();
    LogCapture log;
    EXPECT_EQ(mgr.CreateUIByPath(kMissing), nullptr);
    EXPECT_EQ(mgr.CreateUIByPath(kNoLayer), nullptr);
    EXPECT_TRUE(log.Contains("not one of the nine UIType layers"));
    // Lets the destruction of the rejected object finish before the search for it by name.
    world.Step();
    EXPECT_TRUE(mgr.m_UIOpening.empty());
    // No id is used up by a failed open, so the next successful one would still get 1.
    EXPECT_EQ(mgr.m_nextGUID, 0);
    EXPECT_EQ(world.Find("NoLayer"), nullptr);
    EXPECT_EQ(assets.openHandles(), 0u);
}

TEST_F(UIMgrTest, OnlyOneReturnsTheOpenScreenOtherwiseANewOrCachedOne) {
    UIMgr& mgr = Mgr();
    GameObject* first = mgr.CreateUIByPath(kCached);
    // Hidden but never closed, so it still counts as open: the next call must return it, show it
    // again and leave its GUID at 1.
    first->SetActive(false);
    EXPECT_EQ(mgr.CreateUIByPath(kCached, true), first);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(Screen(first)->GUID, 1);
    EXPECT_EQ(mgr.m_nextGUID, 1);

    GameObject* second = mgr.CreateUIByPath(kCached, false);
    EXPECT_NE(second, first);
    EXPECT_EQ(mgr.m_UIOpening.size(), 2u);

    // With one cached, onlyOne false reuses it instead of instantiating.
    mgr.Close(Screen(second)->GUID);
    EXPECT_FALSE(second->activeSelf());
    // The lookup by path covers open screens only, so it finds the first and not the closed
    // second.
    EXPECT_EQ(mgr.GetUIByPath(kCached), Screen(first));
    EXPECT_EQ(mgr.CreateUIByPath(kCached, false), second);
    EXPECT_TRUE(second->activeSelf());
}

TEST_F(UIMgrTest, CloseCacheReusesTheScreenClosedLast) {
    UIMgr& mgr = Mgr();
    GameObject* a = mgr.CreateUIByPath(kCached);
    GameObject* b = mgr.CreateUIByPath(kCached, false);
    int64_t idA = Screen(a)->GUID;
    // Closing through the screen itself must end in the same reuse list as closing through the
    // manager by id.
    Screen(a)->Close();
    EXPECT_TRUE(Screen(a)->IsClose);
    mgr.Close(Screen(b)->GUID);
    // The id left the table at the first close. A second entry for the same screen would let two
    // later opens share one object.
    mgr.Close(idA);  // already closed: nothing
    ASSERT_EQ(mgr.m_UIClose[kCached].size(), 2u);
    EXPECT_EQ(mgr.GetUIByPath(kCached), nullptr);

    // The list holds a, then b, and the open takes from its end, so b comes back and a stays,
    // still hidden.
    EXPECT_EQ(mgr.CreateUIByPath(kCached), b);
    EXPECT_EQ(mgr.m_UIClose[kCached].size(), 1u);
    EXPECT_EQ(mgr.m_UIClose[kCached][0].Get(), Screen(a));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(b->parent(), Layer("WindowUI"));

    // The reopened screen had its Init again.
    Screen(a)->IsClose = true;
    // The flag cleared and the GUID changed show that a screen from the list is set up again, not
    // merely made visible.
    EXPECT_EQ(mgr.CreateUIByPath(kCached, false), a);
    EXPECT_FALSE(Screen(a)->IsClose);
    EXPECT_NE(Screen(a)->GUID, idA);
}

TEST_F(UIMgrTest, CloseDestroysByTypeOrForceAndRunsOnClose) {
    UIMgr& mgr = Mgr();
    GameObject* plain = mgr.CreateUIByPath(kPlain);
    GameObject* cached = mgr.CreateUIByPath(kCached);
    int calls = 0;
    Screen(plain)->OnCloseCall = Engine::Delegate<void()>([&] { ++calls; });
    Screen(cached)->OnCloseCall = Engine::Delegate<void()>([&] { ++calls; });
    // These references turn null once their objects are destroyed, where a raw pointer would be
    // left dangling.
    Engine::Ref<GameObject> plainRef = plain, cachedRef = cached;

    mgr.Close(Screen(plain)->GUID);
    // The force flag overrides the close type, so this screen is destroyed and must not enter the
    // reuse list.
    mgr.Close(Screen(cached)->GUID, true);
    // Checked before the step: the close callbacks run inside Close, while the objects disappear
    // only in the step.
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(mgr.m_UIOpening.empty());
    EXPECT_TRUE(mgr.m_UIClose[kCached].empty());
    world.Step();
    EXPECT_EQ(plainRef.Get(), nullptr);
    EXPECT_EQ(cachedRef.Get(), nullptr);
    // The templates' handles went with their screens.
    EXPECT_EQ(assets.openHandles(), 0u);

    // A screen destroyed elsewhere is only dropped from the table.
    GameObject* gone = mgr.CreateUIByPath(kPlain);
    int64_t id = Screen(gone)->GUID;
    // The manager is not told, so its table keeps an entry whose reference is dead. Close must
    // remove that entry without calling the screen.
    world.Destroy(gone);
    world.Step();
    mgr.Close(id);
    EXPECT_TRUE(mgr.m_UIOpening.empty());
}

TEST_F(UIMgrTest, AsyncOpensOfOnePathShareOneLoad) {
    UIMgr& mgr = Mgr();
    std::vector<std::string> order;
    GameObject* first = nullptr;
    GameObject* second = nullptr;
    mgr.CreateUIByPathAsync(kPlain, UIMgr::ScreenCallback([&](GameObject* o) {
                                order.push_back("first");
                                first = o;
                            }));
    // A request without a callback joins the load as well, and must be skipped when the callbacks
    // are run.
    mgr.CreateUIByPathAsync(kPlain, nullptr, false);
    mgr.CreateUIByPathAsync(kPlain, UIMgr::ScreenCallback([&](GameObject* o) {
                                order.push_back("second");
                                second = o;
                            }),
                            false);
    EXPECT_TRUE(mgr.IsLoading(kPlain));
    // Three requests, one queued load. Even onlyOne false does not start another while the path is
    // loading.
    EXPECT_EQ(world.Service<Engine::AssetLoadQueue>().pending(), 1u);
    EXPECT_TRUE(order.empty());

    world.Step();
    // Callbacks run in the order they were requested, and all receive the one screen that was
    // made.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(mgr.m_UIOpening.size(), 1u);
    EXPECT_EQ(Screen(first)->UIPath, kPlain);
    EXPECT_EQ(first->parent(), Layer("WindowUI"));
    EXPECT_FALSE(mgr.IsLoading(kPlain));
}

TEST_F(UIMgrTest, AsyncOpenServedByAnOpenOrCachedScreenCallsBackAtOnce) {
    UIMgr& mgr = Mgr();
    GameObject* open = mgr.CreateUIByPath(kPlain);
    GameObject* got = nullptr;
    mgr.CreateUIByPathAsync(kPlain, UIMgr::ScreenCallback([&](GameObject* o) { got = o; }));
    // No step has run: an open screen is handed over inside the call itself.
    EXPECT_EQ(got, open);

    GameObject* cached = mgr.CreateUIByPath(kCached);
    mgr.Close(Screen(cached)->GUID);
    CachedScreen* typed = nullptr;
    int calls = 0;
    mgr.CreateUIByPathAsync<CachedScreen>(
        kCached, Engine::Delegate<void(CachedScreen*)>([&](CachedScreen* s) {
            typed = s;
            ++calls;
        }));
    // The reused screen is also delivered without a step, exactly once, and no loading mark is
    // left behind.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(typed, Screen(cached));
    EXPECT_FALSE(mgr.IsLoading(kCached));
}

TEST_F(UIMgrTest, AsyncLoadYieldingNothingHandsNullAndClearsTheLoadingMark) {
    UIMgr& mgr = Mgr();
    LogCapture log;
    int calls = 0;
    // Starts as a marker that is not null, so the null check below proves that the callback
    // delivered it.
    GameObject* got = reinterpret_cast<GameObject*>(1);
    mgr.CreateUIByPathAsync(kMissing, UIMgr::ScreenCallback([&](GameObject* o) {
                                got = o;
                                ++calls;
                            }));
    BannerScreen* typed = reinterpret_cast<BannerScreen*>(1);
    // Joins the load already begun for the path, so one failure has to reach both the plain and
    // the typed callback.
    mgr.CreateUIByPathAsync<BannerScreen>(
        kMissing, Engine::Delegate<void(BannerScreen*)>([&](BannerScreen* s) { typed = s; }));
    world.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(typed, nullptr);
    EXPECT_FALSE(mgr.IsLoading(kMissing));
    EXPECT_TRUE(mgr.m_UIOpening.empty());

    // The path can be asked for again once the file exists.
    Write("UI/Test/Missing.prefab", R"({"name": "Late", "components": [{"type": "UIBase"}]})");
    // Clears the resource cache so that the new file is read and no earlier result for the path is
    // used.
    Engine::Resources::ClearCache();
    mgr.CreateUIByPathAsync(kMissing, UIMgr::ScreenCallback([&](GameObject* o) { got = o; }));
    // A mark left by the failed load would make this request wait for a load that never finishes.
    EXPECT_TRUE(mgr.IsLoading(kMissing));
    world.Step();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->name(), "Late");
}

TEST_F(UIMgrTest, TypedAsyncOpenOfAnotherClassGivesNullOnce) {
    UIMgr& mgr = Mgr();
    int calls = 0;
    CachedScreen* typed = reinterpret_cast<CachedScreen*>(1);
    mgr.CreateUIByPathAsync<CachedScreen>(
        kBanner, Engine::Delegate<void(CachedScreen*)>([&](CachedScreen* s) {
            typed = s;
            ++calls;
        }));
    world.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(typed, nullptr);
    // Only the typed callback gets null. The screen itself was opened and stays registered.
    EXPECT_NE(mgr.GetUIByPath(kBanner), nullptr);
}

TEST_F(UIMgrTest, CloseAllClosesExactlyTheScreensOpenWhenItBegan) {
    UIMgr& mgr = Mgr();
    GameObject* a = mgr.CreateUIByPath(kHook);
    GameObject* b = mgr.CreateUIByPath(kCached);
    GameObject* c = mgr.CreateUIByPath(kPlain);
    int64_t idB = Screen(b)->GUID;
    GameObject* opened = nullptr;
    // The first screen's close opens a new screen and closes the second one itself.
    static_cast<HookScreen*>(Screen(a))->hook = [&](HookScreen*) {
        // Both calls change the table of open screens while CloseAll is still working through it:
        // one adds an entry and the other removes one.
        opened = mgr.CreateUIByPath(kBanner);
        mgr.Close(idB);
    };
    int closesOfC = 0;
    Screen(c)->OnCloseCall = Engine::Delegate<void()>([&] { ++closesOfC; });

    mgr.CloseAll();
    ASSERT_NE(opened, nullptr);
    // Only the banner opened by the hook is left, since it was not among the three screens open at
    // the start.
    ASSERT_EQ(mgr.m_UIOpening.size(), 1u);
    EXPECT_EQ(mgr.m_UIOpening.begin()->second.Get(), Screen(opened));
    EXPECT_EQ(closesOfC, 1);
    // A single entry shows that the screen closed by the hook was not closed a second time when
    // CloseAll came to it.
    EXPECT_EQ(mgr.m_UIClose[kCached].size(), 1u);
}

TEST_F(UIMgrTest, ScreenMaskCoversTheScreenAboveItsContent) {
    UIMgr& mgr = Mgr();
    GameObject* banner = mgr.CreateUIByPath(kBanner);
    UIBase* ui = Screen(banner);
    EXPECT_FALSE(ui->ScreenMask());
    ui->SetScreenMask(true);
    // The mask is a child with a fixed name, made on first use, which is how later calls find it
    // again.
    GameObject* mask = banner->Find("__screenmask");
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(ui->ScreenMask());
    auto* graphic = mask->GetComponent<Empty4Raycast>();
    ASSERT_NE(graphic, nullptr);
    EXPECT_TRUE(graphic->raycastTarget());
    EXPECT_EQ(mask->rectTransform()->anchorMin(), (Engine::Vector2{0, 0}));
    EXPECT_EQ(mask->rectTransform()->anchorMax(), (Engine::Vector2{1, 1}));
    EXPECT_EQ(mask->rectTransform()->offsetMin(), (Engine::Vector2{0, 0}));
    EXPECT_EQ(mask->rectTransform()->offsetMax(), (Engine::Vector2{0, 0}));

    // Content added later goes above it until the mask is set again.
    world.CreateGameObject("Late", banner);
    // Switching the mask off still moves it to the end: the children are now Body, Late and the
    // mask, at index 2.
    ui->SetScreenMask(false);
    EXPECT_FALSE(ui->ScreenMask());
    EXPECT_EQ(banner->childCount(), 3u);
    EXPECT_EQ(banner->GetChild(2), mask);
    ui->SetScreenMask(true);
    EXPECT_EQ(banner->childCount(), 3u);  // one mask only
    // Hidden with its screen, the mask does not count as shown.
    banner->SetActive(false);
    EXPECT_FALSE(ui->ScreenMask());
}

TEST_F(UIMgrTest, SetChangeDepthAppliesADepthOtherThanTheLayer) {
    UIMgr& mgr = Mgr();
    GameObject* banner = mgr.CreateUIByPath(kBanner);
    // The depth of 350 is not the layer's 300, so the screen gets its own sorting canvas, and a
    // raycaster so that it can still receive input.
    Screen(banner)->SetChangeDepth();
    auto* order = banner->GetComponent<Engine::Canvas>();
    ASSERT_NE(order, nullptr);
    EXPECT_TRUE(order->overrideSorting());
    EXPECT_EQ(order->sortingOrder(), 350);
    EXPECT_NE(banner->GetComponent<Engine::GraphicRaycaster>(), nullptr);

    GameObject* plain = mgr.CreateUIByPath(kPlain);
    // A plain screen's depth is that of its layer, so no extra canvas is added.
    Screen(plain)->SetChangeDepth();
    EXPECT_EQ(plain->GetComponent<Engine::Canvas>(), nullptr);
}

}  // namespace
