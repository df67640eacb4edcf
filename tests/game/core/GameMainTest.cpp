#include "game/core/GameMain.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "InformationCollection/ICMgr.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/ads/OutWaiManager.h"
#include "game/ads/RegisterAdsComponents.h"
#include "game/core/FenAllData.h"
#include "game/core/RegisterGameCoreComponents.h"
#include "game/core/SaveFailedNotice.h"
#include "game/core/UImain.h"
#include "tests/engine/assets/ContentFixture.h"
#include "tests/game/core/FirstStartKeys.h"

namespace {

using Engine::DateTime;

// Everything the test saw, in order: "log:<text>", "save:<key>", "analytics:<name>" and
// "hub" when the hub screen was created.
std::vector<std::string>* g_events = nullptr;

// What the hub screen sees of the bootstrap when it is created.
struct HubView {
    bool seen = false;
    bool gameMainSet = false;
    int startCounter = -1;
    size_t profiles = 0;
    size_t imageSets = 0;
    bool pacingLoaded = false;
    bool analytics = false;
    int energy = -1;
};
HubView g_hub;

// The hub template's screen in these tests: records what it sees when the bootstrap opens it.
class HubProbe : public UImain {
public:
    std::string_view TypeName() const override { return "HubProbe"; }
    static void Reflect(Engine::TypeBuilder<HubProbe>& t) { t.Base<UImain>(); }

protected:
    void Awake() override {
        UImain::Awake();
        if (g_events) g_events->push_back("hub");
        g_hub.seen = true;
        g_hub.gameMainSet = gameMain && gameMain == GameMain::Ins;
        if (!gameMain) return;
        g_hub.startCounter = gameMain->tmpOneGo;
        g_hub.profiles = gameMain->tmpAllAIData.size();
        g_hub.imageSets = gameMain->tmpAllAiImageNumber.size();
        g_hub.pacingLoaded = gameMain->tmpMETime && gameMain->tmpMETime->LoadNumber == 2;
        g_hub.analytics = gameMain->ICMgr != nullptr;
        g_hub.energy = FenAllData::ShowNumberToDian();
    }
};
const Engine::ComponentRegistration<HubProbe> hubProbeRegistration("HubProbe");

constexpr const char* kScene = R"({
  "name": "Canvas", "tag": "Canvas",
  "components": [{"type": "Canvas"},
    {"type": "CanvasScaler", "properties": {"uiScaleMode": "ScaleWithScreenSize",
      "referenceResolution": [750, 1334], "matchWidthOrHeight": 0}}],
  "children": [
    {"name": "Main", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"name": "OutWaiManager", "components": [{"type": "OutWaiManager"}]},
    {"name": "GameMain", "components": [{"type": "GameMain"}]}]})";

// A small story: three characters looked for (profiles 1 and 3 exist), one image set with two
// pictures for character 5, a preload every 2 seconds for at most 2 attempts, the trace adapter.
class GameMainTest : public ::testing::Test {
protected:
    void SetUp() override {
        content_.Write("Scenes/Main.prefab", kScene);
        content_.Write("UI/UIMainGoSpeaak/UIMainGoShow.prefab",
                       R"({"name": "UIMainGoShow", "components": [{"type": "HubProbe"}]})");
        content_.Write("Config/Player_0.json", R"({"AiNumberToPlaye": 3, "Dians": 30})");
        content_.Write("Config/Load_0.json", R"({"LoadTime": 2, "LoadNumber": 2})");
        content_.Write("Config/AiShowLook/PlayerShow_1.json", R"({"Name": "一"})");
        content_.Write("Config/AiShowLook/PlayerShow_3.json", R"({"Name": "三"})");
        content_.Write("Config/ImageConfig/ConfigToImage_1.json",
                       R"({"PlayerID": 5, "AllImage": [{"ImageID": 0}, {"ImageID": 1}]})");
        content_.Write(
            "InformationCollection/Trace.json",
            R"({"isEnabled": true, "IcMgrPath": "InformationCollection.AnalyticsTraceMgr"})");
        RegisterGameCoreComponents();
        RegisterAdsComponents();
        FenAllData::SetStore(&store_);
        Engine::Log::SetStderrEnabled(false);
        g_events = &events_;
        g_hub = {};
        traceId_ = Engine::Trace::AddListener([this](const nlohmann::json& line) {
            const std::string ev = line["ev"];
            if (ev == "log") events_.push_back("log:" + line["text"].get<std::string>());
            if (ev == "save" && line.contains("key"))
                events_.push_back("save:" + line["key"].get<std::string>());
            if (ev == "save" && line["kind"] == "delete_all") events_.push_back("save:*");
            if (ev == "analytics")
                events_.push_back("analytics:" + line["name"].get<std::string>() + ":" +
                                  std::to_string(line["flags"].get<int>()));
        });
    }
    void TearDown() override {
        world_.reset();
        Engine::Trace::RemoveListener(traceId_);
        g_events = nullptr;
        Engine::Log::SetStderrEnabled(true);
        FenAllData::SetStore(nullptr);
    }

    // A new run of the game at local date-time `date`: a world, its ad settings (the network
    // never initialises, so no advert of its own changes the gateway's flags) and the scene.
    GameMain* Start(const char* date = "2026-05-01 08:00:00") {
        world_.reset();
        world_ = std::make_unique<Engine::World>(
            std::make_unique<Engine::VirtualClock>(*DateTime::Parse(date)));
        auto& settings = world_->Service<Engine::Settings>();
        settings.Override("ads.app_id", "5001234");
        settings.Override("ads.init_succeeds", "false");
        events_.clear();
        EXPECT_NE(Engine::Templates::Instantiate("Scenes/Main"), nullptr);
        return GameMain::Ins;
    }
    // Ends the run: the world shuts down, which disables every object.
    void End() { world_.reset(); }

    std::map<std::string, std::string> Entries() const {
        std::map<std::string, std::string> out;
        for (const auto& e : store_.Entries())
            out[e.key] = std::string(Engine::ValueKindName(e.kind)) + ":" + e.text;
        return out;
    }
    size_t IndexOf(const std::string& event) const {
        for (size_t i = 0; i < events_.size(); ++i)
            if (events_[i] == event) return i;
        ADD_FAILURE() << "no event " << event;
        return events_.size();
    }
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& e : events_)
            if (e.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    AssetsTest::TempContent content_;
    Engine::MemoryKeyValueStore store_;
    std::unique_ptr<Engine::World> world_;
    std::vector<std::string> events_;
    int traceId_ = 0;
};

TEST_F(GameMainTest, FirstStartWritesExactlyTheInitialValuesAndTheAlbumStates) {
    store_.SetString("LeftOver", "x");
    GameMain* game = Start();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->tmpOneGo, 0);
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 60);
    ASSERT_NE(game->tmpME, nullptr);
    EXPECT_EQ(game->tmpME->Dians, 30);
    EXPECT_EQ(game->tmpAllAIData.size(), 2u);
    EXPECT_EQ(game->tmpAllAIData.count(3), 1u);
    ASSERT_EQ(game->tmpAllAiImageNumber.size(), 1u);
    EXPECT_EQ(game->tmpAllAiImageNumber.count(5), 1u);
    EXPECT_TRUE(game->tmpAllData.empty());  // scripts load when the hub lists a character

    std::map<std::string, std::string> expected = FirstStartKeys();
    expected["AiImageToShow_5_0"] = "int:0";
    expected["AiImageToShow_5_1"] = "int:0";
    EXPECT_EQ(Entries(), expected);
}

TEST_F(GameMainTest, StartUpRunsInOrderAndSendsGameStartAfterTheHubOpened) {
    Start();
    ASSERT_TRUE(g_hub.seen);
    // Everything before the hub in the sequence is in place when the hub is created ...
    EXPECT_TRUE(g_hub.gameMainSet);
    EXPECT_EQ(g_hub.startCounter, 0);
    EXPECT_EQ(g_hub.profiles, 2u);
    EXPECT_EQ(g_hub.imageSets, 1u);
    EXPECT_TRUE(g_hub.pacingLoaded);
    EXPECT_TRUE(g_hub.analytics);
    // ... the store was erased before the first-start line, the album states come after the
    // hub, and the start event last of all, once, with the flags of the game's events.
    EXPECT_LT(IndexOf("save:*"), IndexOf("log:首次运行"));
    EXPECT_LT(IndexOf("log:首次运行"), IndexOf("hub"));
    EXPECT_LT(IndexOf("hub"), IndexOf("save:AiImageToShow_5_0"));
    EXPECT_LT(IndexOf("save:AiImageToShow_5_1"), IndexOf("analytics:GameStart:5632"));
    EXPECT_EQ(events_.back(), "analytics:GameStart:5632");
    EXPECT_EQ(Count("analytics:"), 1);
    // The hub is open on the manager's books.
    EXPECT_EQ(GameMain::Ins->UIMgr->m_UIOpening.size(), 1u);
    // The configuration manager is there, with nothing loaded and no handle held.
    ASSERT_TRUE(GameMain::Ins->ConfigMgr);
    EXPECT_EQ(GameMain::Ins->ConfigMgr->heldHandles(), 0u);
}

TEST_F(GameMainTest, LaterStartKeepsTheSaveAndRefillsBeforeTheHubOpens) {
    Start("2026-05-01 08:00:00");
    FenAllData::ChangeDianNumber2(30);
    FenAllData::ChangeAgainImageToAI(5, 1, 1);  // a picture unlocked meanwhile
    world_->Advance(1);
    End();
    EXPECT_EQ(store_.GetString("EndTime_"), "2026-05-01 08:00:01");

    GameMain* game = Start("2026-05-01 14:00:01");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->tmpOneGo, 1);
    EXPECT_EQ(Count("save:*"), 0);
    EXPECT_EQ(Count("log:首次运行"), 0);
    EXPECT_EQ(store_.GetInt("PlayerGoCanSee"), 1);
    EXPECT_EQ(store_.GetInt("AiImageToShow_5_1"), 1);  // existing unlock states stay
    EXPECT_EQ(g_hub.startCounter, 1);
    EXPECT_EQ(g_hub.energy, 50);  // six hours away: refilled before the hub was created
    EXPECT_EQ(events_.back(), "analytics:GameStart:5632");
}

TEST_F(GameMainTest, PlayTimeGrowsByTheFrameTimeAndTheLeaveTimeIsWrittenWhenDisabled) {
    GameMain* game = Start("2026-05-01 23:59:58");
    world_->Advance(2.5);
    EXPECT_NEAR(game->tmpOneTimeToPlay, 2.5, 1e-3);
    EXPECT_FALSE(store_.HasKey("EndTime_"));

    game->gameObject()->SetActive(false);
    EXPECT_EQ(store_.GetString("EndTime_"), "2026-05-02 00:00:00");
    EXPECT_TRUE(game->tmpAllAIData.empty());
    EXPECT_TRUE(game->tmpAllAiImageNumber.empty());
    world_->Advance(1);
    EXPECT_NEAR(game->tmpOneTimeToPlay, 2.5, 1e-3);  // no frames while disabled
}

TEST_F(GameMainTest, FullScreenPreloadRunsEveryLoadTimeUntilLoadNumberAttempts) {
    GameMain* game = Start();
    world_->Step();  // the gateway's Start turns the switch off
    world_->Advance(10);
    EXPECT_EQ(Count("log:2222"), 0);  // switch off: no timer at all
    EXPECT_FLOAT_EQ(game->tmpOneTime, 0);

    const std::string line = "log:222222222222222222222222222222222222";
    OutWaiManager& gateway = *OutWaiManager::ins;
    gateway.tmpCanGoLoad = true;
    world_->Advance(1.9);
    EXPECT_EQ(Count(line), 0);
    world_->Advance(0.2);  // attempt 0
    EXPECT_EQ(Count(line + "False"), 1);
    EXPECT_EQ(Count(line + "0"), 1);
    EXPECT_EQ(game->TmpTwoNumber, 1);

    gateway.tmpBoolTwo = true;  // an advert is ready: the count starts again
    world_->Advance(2);
    EXPECT_EQ(Count(line + "True"), 1);
    EXPECT_EQ(Count(line + "加载成功清0"), 1);
    EXPECT_EQ(game->TmpTwoNumber, 0);

    gateway.tmpBoolTwo = false;
    world_->Advance(4);  // attempts 0 and 1
    EXPECT_EQ(Count(line + "0"), 2);
    EXPECT_EQ(Count(line + "1"), 1);
    EXPECT_EQ(game->TmpTwoNumber, 2);

    const int linesBefore = Count(line);
    world_->Advance(20);  // LoadNumber reached: no more attempts, the timer keeps growing
    EXPECT_EQ(Count(line), linesBefore);
    EXPECT_GT(game->tmpOneTime, 20);
    gateway.tmpBoolTwo = true;
    world_->Advance(1);
    EXPECT_EQ(Count(line), linesBefore);  // even a ready advert does not restart it
}

TEST_F(GameMainTest, HapticPulsesCloserThanTheIntervalAreDropped) {
    GameMain* game = Start();
    Engine::VirtualClock& clock = *world_->virtualClock();
    struct Case {
        double apart;
        uint64_t pulses;
    };
    for (Case c : {Case{0.03, 1}, Case{0.06, 2}}) {
        clock.Advance(1);
        Haptics::ResetCount();
        game->Haptic(HapticTypes::LightImpact);
        clock.Advance(c.apart);
        game->Haptic(HapticTypes::LightImpact);
        EXPECT_EQ(Haptics::count(), c.pulses) << c.apart << " s apart";
    }
}

TEST_F(GameMainTest, MissingTuningRecordIsLoggedAndTheStartGoesOn) {
    std::filesystem::remove(content_.Path("Config/Player_0.json"));
    Engine::Resources::ClearCache();
    GameMain* game = Start();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->tmpME, nullptr);
    EXPECT_EQ(game->tmpME->AiNumberToPlaye, 0);
    EXPECT_TRUE(game->tmpAllAIData.empty());
    EXPECT_EQ(Count("log:GameMain: the game-wide tuning record"), 1);
    EXPECT_TRUE(g_hub.seen);
    EXPECT_EQ(events_.back(), "analytics:GameStart:5632");
    world_->Advance(1);
    EXPECT_NEAR(game->tmpOneTimeToPlay, 1, 1e-3);
}

// A refill interval of 0 or less is reported in one line; 60 s is not.
TEST_F(GameMainTest, RefillIntervalOfZeroOrLessIsReported) {
    for (const char* interval : {"0", "-3", "60"}) {
        SCOPED_TRACE(interval);
        content_.Write(
            "Config/Player_0.json",
            std::string(R"({"AiNumberToPlaye": 3, "Dians": 30, "TimeToAdd": )") + interval + "}");
        Engine::Resources::ClearCache();
        events_.clear();
        ASSERT_NE(Start(), nullptr);
        int reported = 0;
        for (const std::string& e : events_)
            reported += e.rfind("log:GameMain: ", 0) == 0 &&
                        e.find("Config/Player_0.json: TimeToAdd is " + std::string(interval)) !=
                            std::string::npos;
        EXPECT_EQ(reported, std::string(interval) == "60" ? 0 : 1);
    }
}

TEST_F(GameMainTest, ASaveThatRefusesWritesIsShownToThePlayerOnce) {
    // A save file that takes no writes, as a full disk or a read-only file: every write of the
    // first start is refused.
    const std::string savePath = content_.Path("save.sqlite");
    ASSERT_NE(Engine::SqliteKeyValueStore::Open(savePath), nullptr);
    auto refusing =
        Engine::SqliteKeyValueStore::Open(savePath, Engine::SqliteKeyValueStore::Mode::ReadOnly);
    ASSERT_NE(refusing, nullptr);
    FenAllData::SetStore(refusing.get());
    int notices = 0;
    const int id = Engine::Trace::AddListener([&](const nlohmann::json& line) {
        notices += line["ev"] == "notice" && line["op"] == "save_failed";
    });

    ASSERT_NE(Start(), nullptr);
    world_->Advance(1);
    Engine::GameObject* notice = world_->Find("Canvas/Main/TopUI/SaveFailedNotice");
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(notice->Find("Label"), nullptr);
    EXPECT_EQ(notice->Find("Label")->GetComponent<Engine::Text>()->text(), SaveFailedNotice::kText);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(Count("log:save file"), 1);  // the refused writes are reported once
    Engine::Trace::RemoveListener(id);
    End();
    FenAllData::SetStore(&store_);
}

TEST_F(GameMainTest, AWritableSaveShowsNoNotice) {
    ASSERT_NE(Start(), nullptr);
    world_->Advance(1);
    EXPECT_EQ(world_->Find("Canvas/Main/TopUI/SaveFailedNotice"), nullptr);
}

}  // namespace

namespace {

// The scene above with a second ad gateway and a second GameMain after the first ones.
constexpr const char* kSceneWithSeconds = R"({
  "name": "Canvas", "tag": "Canvas",
  "components": [{"type": "Canvas"},
    {"type": "CanvasScaler", "properties": {"uiScaleMode": "ScaleWithScreenSize",
      "referenceResolution": [750, 1334], "matchWidthOrHeight": 0}}],
  "children": [
    {"name": "Main", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"name": "OutWaiManager", "components": [{"type": "OutWaiManager"}]},
    {"name": "GameMain", "components": [{"type": "GameMain"}]},
    {"name": "OutWaiManager2", "components": [{"type": "OutWaiManager"}]},
    {"name": "GameMain2", "components": [{"type": "GameMain"}]}]})";

TEST_F(GameMainTest, SecondInstancesInTheSceneAreRefusedAndDoNothing) {
    content_.Write("Scenes/Main.prefab", kSceneWithSeconds);
    Engine::Templates::ClearCache();
    GameMain* game = Start();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->gameObject()->name(), "GameMain");
    EXPECT_EQ(OutWaiManager::ins->gameObject()->name(), "OutWaiManager");
    EXPECT_EQ(Count("log:GameMain: object 'GameMain2' holds a second GameMain"), 1);
    EXPECT_EQ(Count("log:OutWaiManager: object 'OutWaiManager2' holds a second OutWaiManager"), 1);
    // One start-up: one first start on the save, one hub, one start event.
    EXPECT_EQ(game->tmpOneGo, 0);
    EXPECT_EQ(Count("save:*"), 1);
    EXPECT_EQ(Count("hub"), 1);
    EXPECT_EQ(Count("analytics:GameStart"), 1);
    std::map<std::string, std::string> expected = FirstStartKeys();
    expected["AiImageToShow_5_0"] = "int:0";
    expected["AiImageToShow_5_1"] = "int:0";
    EXPECT_EQ(Entries(), expected);

    world_->Advance(1);
    EXPECT_NEAR(game->tmpOneTimeToPlay, 1, 1e-3);
    events_.clear();
    End();
    EXPECT_EQ(Count("save:EndTime_"), 1);  // one leave time, from the instance
}

}  // namespace
