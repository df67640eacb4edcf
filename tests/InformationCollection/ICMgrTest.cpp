#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "InformationCollection/Demo.h"
#include "InformationCollection/ICConfigRecord.h"
#include "InformationCollection/ICMgr.h"
#include "InformationCollection/ICMgrRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/ApplicationPause.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/InputEvent.h"
#include "engine/ui/EventSystem.h"

using namespace InformationCollection;
namespace fs = std::filesystem;

namespace {

// What every recording adapter saw, in delivery order: "<id>:<call>".
std::vector<std::string> g_seen;

// A test adapter whose service value and id come from its record's options.
class RecordingICMgr : public ICMgrBase {
public:
    IcSdkEnum GetIcSdkEnum() override { return flags_; }
    void Init(const ICConfigBase& config) override {
        auto& record = dynamic_cast<const ICConfigRecord&>(config);
        id_ = record.Option("id");
        flags_ = static_cast<IcSdkEnum>(std::stoi(record.Option("flags", "0")));
    }
    void SendEvent(const std::string& key) override { g_seen.push_back(id_ + ":key:" + key); }
    void SendEvent(const std::string& key, const std::string& value) override {
        g_seen.push_back(id_ + ":value:" + key + "=" + value);
    }
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& d) override {
        std::string text = id_ + ":dict:" + name;
        for (auto& [k, v] : d)
            text += " " + k + "=" + v;
        g_seen.push_back(text);
    }
    void BuyEvent(const std::string& name, float price, CurrencyEnum currency) override {
        g_seen.push_back(id_ + ":buy:" + name + " " + std::to_string(static_cast<int>(price)) +
                         " " + CurrencyName(currency));
    }
    void OnUpdate() override { g_seen.push_back(id_ + ":update"); }
    void Close() override { g_seen.push_back(id_ + ":close"); }
    void OnApplicationPause(bool pause) override {
        g_seen.push_back(id_ + (pause ? ":pause" : ":resume"));
    }

private:
    std::string id_;
    IcSdkEnum flags_ = IcSdkEnum::All;
};

// A content root of its own with the given analytics configuration records.
class ICMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id separates test processes running at once, and the counter separates the
        // fixtures within one process.
        static std::atomic<int> counter{0};
        root_ = fs::temp_directory_path() /
                ("orin-ic-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(root_ / "InformationCollection");
        // Cached assets are dropped around the change of root, so that a test does not get records
        // loaded for an earlier one.
        Engine::Resources::ClearCache();
        Engine::Resources::SetRoot(root_.string());
        ICMgrRegistry::Register("Tests.RecordingICMgr",
                                [] { return std::make_unique<RecordingICMgr>(); });
        g_seen.clear();
    }
    void TearDown() override {
        // The world goes first because its destruction closes the adapters, which should happen
        // while their class is registered and their files exist.
        world_.reset();
        ICMgrRegistry::Unregister("Tests.RecordingICMgr");
        Engine::Resources::ClearCache();
        Engine::Resources::SetRoot(ORIN_SOURCE_DIR "/content");
        fs::remove_all(root_);
    }
    void Record(const std::string& file, const std::string& json) {
        std::ofstream(root_ / "InformationCollection" / (file + ".json")) << json;
    }
    // The flags are written as a string because the recording adapter reads its options as text
    // and parses them itself.
    void Adapter(const std::string& file, const std::string& id, int flags, bool enabled = true) {
        Record(file, std::string("{\"isEnabled\":") + (enabled ? "true" : "false") +
                         ",\"IcMgrPath\":\"Tests.RecordingICMgr\",\"options\":{\"id\":\"" + id +
                         "\",\"flags\":\"" + std::to_string(flags) + "\"}}");
    }
    // Creat takes no world, so one has to exist before the call. The fixture owns the world; the
    // returned manager lives in it and must not be deleted.
    ICMgr* Start() {
        world_ = std::make_unique<Engine::World>();
        return ICMgr::Creat();
    }
    // Sends one event through the shared instance and cuts each recorded line at its first colon
    // to get the id. The set forgets order and repeats, so order has to be checked on g_seen
    // itself. Start must have run.
    std::set<std::string> Reached(const std::string& key, IcSdkEnum flags) {
        g_seen.clear();
        ICMgr::_ins->SendEvent(key, flags);
        std::set<std::string> ids;
        for (auto& s : g_seen)
            ids.insert(s.substr(0, s.find(':')));
        return ids;
    }

    fs::path root_;
    std::unique_ptr<Engine::World> world_;
};

TEST(IcSdkEnum, EventReachesAdaptersWhoseBitsItCarries) {
    struct Case {
        int event;
        std::set<int> reached;  // among every member value and 4096
    };
    const std::vector<int> adapters = {0,   1,   2,   4,    8,    16,   32,  64,
                                       128, 256, 512, 1024, 2048, 4096, 5632};
    // An event and an adapter match when they share a bit or when either is 0. 5632 is 4096 + 1024
    // + 512, so it reaches these three, itself and 0; 6 is 4 + 2 and reaches 2, 4 and 0.
    const Case cases[] = {
        {5632, {0, 512, 1024, 4096, 5632}},
        {6, {0, 2, 4}},
        {1, {0, 1}},
        {0, {0, 1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 5632}},
        {512, {0, 512}},
    };
    for (const Case& c : cases) {
        std::set<int> got;
        for (int a : adapters)
            if (IcSdkMatches(static_cast<IcSdkEnum>(c.event), static_cast<IcSdkEnum>(a)))
                got.insert(a);
        EXPECT_EQ(got, c.reached) << "event flags " << c.event;
    }
}

TEST_F(ICMgrTest, FansOutByFlagsInCreationOrder) {
    // File names fix the load order: a0 .. a9.
    const int values[] = {5632, 4096, 1024, 512, 0, 1, 2048, 2, 4, 1536};
    for (int i = 0; i < 10; ++i)
        Adapter("a" + std::to_string(i), "v" + std::to_string(values[i]), values[i]);
    ICMgr* mgr = Start();
    ASSERT_NE(mgr, nullptr);
    ASSERT_EQ(mgr->ICBases.size(), 10u);

    g_seen.clear();
    // Umeng is 5632. The adapter with 1536 (1024 + 512) shares two of its bits and is called once,
    // while 1, 2, 4 and 2048 share none and stay silent.
    mgr->SendEvent("GameStart", IcSdkEnum::Umeng);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"v5632:key:GameStart", "v4096:key:GameStart",
                                                "v1024:key:GameStart", "v512:key:GameStart",
                                                "v0:key:GameStart", "v1536:key:GameStart"}));
    EXPECT_EQ(Reached("x", static_cast<IcSdkEnum>(6)), (std::set<std::string>{"v0", "v2", "v4"}));
    // All is 0, so it reaches all ten adapters whatever their flags.
    EXPECT_EQ(Reached("x", IcSdkEnum::All).size(), 10u);
    EXPECT_EQ(Reached("x", IcSdkEnum::Qen), (std::set<std::string>{"v0", "v1"}));
}

TEST_F(ICMgrTest, EachKindOfCallReachesItsAdapterOperation) {
    Adapter("a", "a", 0);
    ICMgr* mgr = Start();
    g_seen.clear();
    mgr->SendEvent("LoginTime", "19:00", IcSdkEnum::All);
    mgr->SendEvent("GameOver", {{"score", "9999"}, {"seconds", "56"}}, IcSdkEnum::All);
    mgr->BuyEvent("车", 30000, IcSdkEnum::All, CurrencyEnum::USD);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"a:value:LoginTime=19:00",
                                                "a:dict:GameOver score=9999 seconds=56",
                                                "a:buy:车 30000 USD"}));
}

TEST_F(ICMgrTest, SkipsDisabledRecordsAndRecordsNamingUnknownClasses) {
    Adapter("a", "first", 0);
    Record("b", R"({"isEnabled":true,"IcMgrPath":"Nowhere.MissingMgr"})");
    Adapter("c", "off", 0, false);
    Record("d", R"({"isEnabled":true,"IcMgrPath":"Other.Namespace.RecordingICMgr",
                    "options":{"id":"plain"}})");
    std::vector<std::string> errors;
    // The listener is in place before Start because the unknown class is reported while the
    // manager is being created. It refers to the local `errors`, so it is removed before that
    // vector goes away.
    int listener = Engine::Log::AddListener([&](Engine::LogLevel level, const std::string& text) {
        if (level == Engine::LogLevel::Error) errors.push_back(text);
    });
    Engine::Log::SetStderrEnabled(false);
    ICMgr* mgr = Start();
    Engine::Log::SetStderrEnabled(true);
    Engine::Log::RemoveListener(listener);

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Nowhere.MissingMgr'"), std::string::npos) << errors[0];
    // The unknown one is skipped, the disabled one never created, and a full name that is not
    // registered falls back to the plain class name.
    EXPECT_EQ(mgr->ICBases.size(), 2u);
    // Record d gives no flags, so its adapter falls back to 0 and hears the event too.
    EXPECT_EQ(Reached("e", IcSdkEnum::All), (std::set<std::string>{"first", "plain"}));
}

TEST_F(ICMgrTest, WithoutEnabledRecordsEveryEventIsDropped) {
    Adapter("a", "off", 0, false);
    ICMgr* mgr = Start();
    EXPECT_TRUE(mgr->ICBases.empty());
    mgr->SendEvent("GameStart", IcSdkEnum::Umeng);
    EXPECT_TRUE(g_seen.empty());
}

TEST_F(ICMgrTest, IsOneInstanceThatSurvivesSceneChangesAndClosesAtTheEnd) {
    Adapter("a", "a", 0);
    ICMgr* first = Start();
    EXPECT_EQ(ICMgr::Creat(), first);
    int objects = 0;
    // The comparison adds 1 for each root object with that name, so a second Creat that built
    // another object would give 2.
    for (auto& root : world_->roots())
        objects += root->name() == "ICMgr";
    EXPECT_EQ(objects, 1);

    // The manager's object outlives the scene, so the instance pointer stays valid and later steps
    // still update the adapters.
    world_->UnloadScene();
    EXPECT_EQ(ICMgr::_ins, first);
    g_seen.clear();
    world_->Step();
    world_->Step();
    EXPECT_EQ(g_seen, (std::vector<std::string>{"a:update", "a:update"}));

    g_seen.clear();
    // Ending the world closes the adapter once and clears the instance pointer. The reset in
    // TearDown then has nothing left to do.
    world_.reset();
    EXPECT_EQ(g_seen, (std::vector<std::string>{"a:close"}));
    EXPECT_EQ(ICMgr::_ins, nullptr);
}

}  // namespace

namespace {

// Only the pause notices among what the adapters saw.
std::vector<std::string> PauseNotices() {
    std::vector<std::string> out;
    for (auto& s : g_seen)
        if (s.find(":pause") != std::string::npos || s.find(":resume") != std::string::npos)
            out.push_back(s);
    return out;
}

TEST_F(ICMgrTest, PauseNoticeReachesEveryAdapterOnceFromTheWindowEvents) {
    Adapter("a0", "first", 0);
    Adapter("a1", "second", 512);
    Start();
    auto& events = world_->Service<Engine::EventSystem>();
    auto feed = [&](Engine::InputEventType type) {
        Engine::InputEvent e;
        e.type = type;
        events.Feed(e);
    };
    g_seen.clear();
    feed(Engine::InputEventType::Paused);  // minimised ...
    feed(Engine::InputEventType::Paused);  // ... and out of focus: one notice
    world_->Step();
    EXPECT_EQ(PauseNotices(), (std::vector<std::string>{"first:pause", "second:pause"}));
    EXPECT_TRUE(world_->Service<Engine::ApplicationPause>().paused());
    g_seen.clear();
    const double before = world_->frameTime().time;
    feed(Engine::InputEventType::Resumed);
    world_->Step();
    EXPECT_EQ(PauseNotices(), (std::vector<std::string>{"first:resume", "second:resume"}));
    EXPECT_GT(world_->frameTime().time, before) << "game time runs on";
}

TEST_F(ICMgrTest, DemoSendsItsFourKindsOfCallAndTheFlaggedOnes) {
    Adapter("a0", "all", 0);
    Adapter("a1", "qen", 1);
    Adapter("a2", "af", 2);
    world_ = std::make_unique<Engine::World>();
    auto* demo = world_->CreateGameObject("Demo")->AddComponent<Demo>();
    world_->Step();
    ASSERT_EQ(demo->icMgr.Get(), ICMgr::_ins);
    g_seen.clear();
    demo->SendEvent();
    std::vector<std::string> calls;
    for (auto& s : g_seen)
        if (s.find(":update") == std::string::npos) calls.push_back(s);
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "all:key:Start", "qen:key:Start", "af:key:Start",
                         "all:value:LoginTime=19:00", "qen:value:LoginTime=19:00",
                         "af:value:LoginTime=19:00", "all:buy:车 30000 USD", "qen:buy:车 30000 USD",
                         "af:buy:车 30000 USD", "all:dict:GameOver map=3 score=9999 seconds=56",
                         "qen:dict:GameOver map=3 score=9999 seconds=56",
                         "af:dict:GameOver map=3 score=9999 seconds=56", "all:key:GameTime",
                         "qen:key:GameTime", "all:key:GameTime", "af:key:GameTime"}));
}

}  // namespace
