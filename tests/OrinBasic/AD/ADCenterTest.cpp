#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "OrinBasic/AD/ADCenter.h"
#include "OrinBasic/AD/ADPlayHelper.h"
#include "OrinBasic/AD/MSynchronizationContext.h"
#include "OrinBasic/XDebug/XDebug.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/net/FakeTransport.h"
#include "engine/net/NetService.h"
#include "tests/OrinBasic/AD/TestAdNetwork.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

namespace OrinBasic::AD {
namespace {

namespace fs = std::filesystem;
using test::Unit;

constexpr const char* kUnitList = R"({
  "RewardedVideo": [{"adUnitId": "rv1"}, {"adUnitId": "rv2"}, {"adUnitId": "rv3"}],
  "Interstitial": [{"adUnitId": "in1"}],
  "Banner": [{"adUnitId": "bn1"}]
})";

// Network 0 has no manager here and comes first: the entries after it must still count.
// Unit 6 is listed by no network ("NO AD:"); rules 1 and 5 share unit 1.
constexpr const char* kRuleFile = R"({
  "ADInfo": [
    {"Id": 7, "ADMgrType": 0, "ADId": "elsewhere"},
    {"Id": 1, "ADMgrType": 4, "ADId": "rv1"},
    {"Id": 2, "ADMgrType": 4, "ADId": "rv2"},
    {"Id": 3, "ADMgrType": 4, "ADId": "rv3"},
    {"Id": 4, "ADMgrType": 4, "ADId": "in1"},
    {"Id": 5, "ADMgrType": 4, "ADId": "bn1"},
    {"Id": 6, "ADMgrType": 4, "ADId": "unknown"}
  ],
  "RuleInfo": [
    {"Id": 1, "Ads": [1, 2, 3], "PlayDur": 30},
    {"Id": 2, "Ads": [4], "PlayDur": 0},
    {"Id": 3, "Ads": [5], "PlayDur": 0},
    {"Id": 4, "Ads": [6, 1], "PlayDur": 0},
    {"Id": 5, "Ads": [1], "PlayDur": 0}
  ]
})";

struct Answer {
    int rule;
    std::string error;
    bool operator==(const Answer&) const = default;
};

class ADCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(dir_ / "TopOnConfig_Android.json") << kUnitList;
        std::ofstream(dir_ / "ADRuleCfg_Android.json") << kRuleFile;
        Engine::Resources::SetRoot(dir_.path().string());
        test::RegisterTestNetwork();
        XDebug::SetLogActive(0x40000u);
        world_.Service<Engine::NetService>().SetTransport(
            std::make_unique<Engine::FakeTransport>());
    }
    void TearDown() override {
        center_.reset();
        XDebug::SetLogActive(0);
        test::UnregisterTestNetwork();
        Engine::Resources::SetRoot(ORIN_SOURCE_DIR "/content");
    }

    ADCenter& MakeCenter(std::vector<std::string> urls = {}) {
        center_ =
            std::make_unique<ADCenter>(std::move(urls), [this](const std::string& name, int flags) {
                events_.push_back(name + " flags " + std::to_string(flags));
            });
        center_->OnLoadResult.Add([this](int rule, const std::string& error) {
            loads_.push_back({rule, error});
        });
        center_->OnResult.Add([this](int rule, const std::string& error) {
            plays_.push_back({rule, error});
        });
        return *center_;
    }
    // The local rule file in force, as the first Load, Play or Close puts it.
    ADCenter& LocalCenter() {
        ADCenter& center = MakeCenter();
        center.InitLocalConfig();
        return center;
    }
    Engine::FakeTransport& Transport() {
        return static_cast<Engine::FakeTransport&>(
            world_.Service<Engine::NetService>().transport());
    }
    void Frame(double seconds = 1.0 / 60) {
        world_.Advance(seconds);
        center_->OnUpdate();
    }

    Engine::test::TempDir dir_;
    Engine::test::LogCapture log_;
    Engine::World world_;
    std::unique_ptr<ADCenter> center_;
    std::vector<Answer> loads_, plays_;
    std::vector<std::string> events_;
};

TEST_F(ADCenterTest, TheFirstUnitToLoadWinsWhateverItsPlaceAndPlays) {
    ADCenter& center = LocalCenter();
    center.Load(1);
    Unit("rv3")->OnLoadOver("");
    Unit("rv1")->OnLoadOver("");  // late: the load has ended
    EXPECT_EQ(loads_, (std::vector<Answer>{{1, ""}}));
    center.Play(1);
    EXPECT_EQ(test::NetworkLog().plays["rv3"], 1);
    EXPECT_EQ(test::NetworkLog().plays["rv1"], 0);
}

TEST_F(ADCenterTest, ARuleWhoseUnitsAllFailReportsTheLastErrorOnceAfterTheLastAnswer) {
    ADCenter& center = LocalCenter();
    center.Load(1);
    Unit("rv1")->OnLoadOver("e1");
    Unit("rv2")->OnLoadOver("e2");
    EXPECT_TRUE(loads_.empty());
    Unit("rv3")->OnLoadOver("e3");
    EXPECT_EQ(loads_, (std::vector<Answer>{{1, "e3"}}));
}

TEST_F(ADCenterTest, RuleAnswersWithoutAPlay) {
    struct Case {
        const char* what;
        int rule;
        const char* error;
    } cases[] = {
        {"an unknown rule, with other rules present", 99, "no rule"},
        {"a rule with no unit loaded", 1, "ADRule no load"},
    };
    ADCenter& center = LocalCenter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plays_.clear();
        center.Play(c.rule);
        EXPECT_EQ(plays_, (std::vector<Answer>{{c.rule, c.error}}));
    }
    loads_.clear();
    center.Load(99);
    EXPECT_EQ(loads_, (std::vector<Answer>{{99, "no rule"}}));
}

TEST_F(ADCenterTest, ASecondPlayInsideTheCooldownIsRefused) {
    ADCenter& center = LocalCenter();
    center.Load(1);
    Unit("rv1")->OnLoadOver("");
    center.Play(1);
    static_cast<ADRewardedVideo*>(Unit("rv1"))->PlayResult(true);
    Unit("rv1")->OnClose();
    EXPECT_EQ(plays_, (std::vector<Answer>{{1, ""}}));
    Frame(1);  // the unit reloads half a second after its close
    center.Load(1);
    Unit("rv1")->OnLoadOver("");
    center.Play(1);
    EXPECT_EQ(plays_.back(), (Answer{1, "ADRule In CD"}));
    Frame(30);
    center.Play(1);
    EXPECT_EQ(test::NetworkLog().plays["rv1"], 2);
}

TEST_F(ADCenterTest, CloseAndShowFailureResults) {
    struct Case {
        const char* what;
        int rule;
        const char* unit;
        bool rewarded;
        bool fail;
        const char* error;
    } cases[] = {
        {"a rewarded video closed before its reward", 1, "rv1", false, false, "no play complete"},
        {"a rewarded video closed after its reward", 1, "rv1", true, false, ""},
        {"an interstitial closed", 2, "in1", false, false, ""},
        {"a show failure without a text", 2, "in1", false, true, "ShowFail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::RegisterTestNetwork();
        plays_.clear();
        ADCenter& center = LocalCenter();
        center.Load(c.rule);
        Unit(c.unit)->OnLoadOver("");
        center.Play(c.rule);
        if (c.rewarded) static_cast<ADRewardedVideo*>(Unit(c.unit))->PlayResult(true);
        if (c.fail)
            Unit(c.unit)->OnShowFail("");
        else
            Unit(c.unit)->OnClose();
        EXPECT_EQ(plays_, (std::vector<Answer>{{c.rule, c.error}}));
        EXPECT_FALSE(center.GetRule(c.rule)->isPlaying);
    }
}

TEST_F(ADCenterTest, EntriesWithoutANetworkOrAUnitAreSkippedAndTheRestKept) {
    LocalCenter();
    EXPECT_EQ(center_->ados.size(), 5u) << "the entries after a network without a manager count";
    EXPECT_EQ(center_->ADMgrs.size(), 1u);
    ASSERT_TRUE(center_->GetRule(4));
    EXPECT_EQ(center_->GetRule(4)->Ads.size(), 1u);
    EXPECT_EQ(center_->GetRule(4)->Ads[0]->ADId(), "rv1");
    EXPECT_TRUE(log_.Contains("NO AD:unknown")) << log_.Joined();
    EXPECT_TRUE(log_.Contains("no manager for network 0")) << log_.Joined();
    EXPECT_FALSE(ADMgr::Creat(ADMgrType::ADMOB));
}

TEST_F(ADCenterTest, ALoadThatNeverAnswersIsALoadErrorAfter600Seconds) {
    ADCenter& center = LocalCenter();
    center.Load(2);
    Frame(599);
    EXPECT_TRUE(loads_.empty());
    Frame(2);
    EXPECT_EQ(loads_, (std::vector<Answer>{{2, "load time out"}}));
    center.Load(2);
    EXPECT_EQ(test::NetworkLog().loads["in1"], 2) << "the next Load starts anew";
}

TEST_F(ADCenterTest, LoadOfALoadedUnitAnswersAtOnce) {
    ADCenter& center = LocalCenter();
    Unit("in1")->OnLoadOver("");
    center.Load(2);
    EXPECT_EQ(loads_, (std::vector<Answer>{{2, ""}}));
    EXPECT_EQ(test::NetworkLog().loads["in1"], 1);
}

TEST_F(ADCenterTest, ARuleSharingAUnitThatAnotherRulePlayedAnswersNoLoad) {
    ADCenter& center = LocalCenter();
    center.Load(1);
    center.Load(5);
    Unit("rv1")->OnLoadOver("");
    center.Play(5);
    center.Play(1);
    EXPECT_EQ(plays_, (std::vector<Answer>{{1, "ADRule no load"}}));
    EXPECT_FALSE(center.GetRule(1)->isPlaying);
    Unit("rv1")->OnClose();
    EXPECT_EQ(plays_.back(), (Answer{5, "no play complete"}));
}

TEST_F(ADCenterTest, AShownBannerChangesEveryTenSecondsPlusTheLoad) {
    ADCenter& center = LocalCenter();
    center.Load(3);
    Unit("bn1")->OnLoadOver("");
    center.Play(3);
    Frame();
    EXPECT_EQ(test::NetworkLog().loads["bn1"], 2) << "a replacement is fetched at once";
    Frame(2);
    Unit("bn1")->OnLoadOver("");
    EXPECT_EQ(test::NetworkLog().plays["bn1"], 2);
    Frame(9);
    EXPECT_EQ(test::NetworkLog().loads["bn1"], 2);
    Frame(1.5);
    EXPECT_EQ(test::NetworkLog().loads["bn1"], 3);
}

TEST_F(ADCenterTest, StatisticsNameNetworkKindUnitAndStateWithFlagOne) {
    ADCenter& center = LocalCenter();
    center.Load(2);
    Unit("in1")->OnLoadOver("");
    center.Play(2);
    Unit("in1")->OnClose();
    for (const char* event : {"A--D--S+4+3+in1+0 flags 1", "A--D--S+4+3+in1+1 flags 1",
                              "A--D--S+4+3+in1+2 flags 1", "A--D--S+4+3+in1+3 flags 1"})
        EXPECT_NE(std::find(events_.begin(), events_.end(), event), events_.end()) << event;
}

TEST_F(ADCenterTest, APlaySequencePlaysTheLaterRulesThatPassItsCheck) {
    struct Case {
        const char* what;
        bool check;
        int bannerPlays;
    } cases[] = {{"without a check every rule plays", false, 1},
                 {"a check that refuses ends the chain", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::RegisterTestNetwork();
        ADCenter& center = LocalCenter();
        ADPlayHelper helper(&center, {2, 3});
        std::vector<std::string> loaded, played;
        helper.OnLoad = [&](const std::string& e) { loaded.push_back(e); };
        helper.OnPlay = [&](const std::string& e) { played.push_back(e); };
        if (c.check) helper.OnCheck = [](int) { return false; };
        helper.Load();
        Unit("in1")->OnLoadOver("");
        Unit("bn1")->OnLoadOver("");
        EXPECT_EQ(loaded, (std::vector<std::string>{""}));
        helper.Play();
        Unit("in1")->OnClose();
        if (!c.check) Unit("bn1")->OnShow();
        EXPECT_EQ(played, (std::vector<std::string>{""}));
        EXPECT_EQ(test::NetworkLog().plays["bn1"], c.bannerPlays);
        EXPECT_FALSE(helper.useing);
    }
}

TEST_F(ADCenterTest, ADownloadThatIsNoRuleFileMovesOnAndTheNextReplacesTheLocalOneKeepingUnits) {
    ADCenter& center = MakeCenter({"http://a/rules.json", "http://b/rules.json"});
    center.Load(1);  // the local file comes into force meanwhile
    ADBase* rv1 = Unit("rv1");
    ASSERT_TRUE(rv1);
    ASSERT_EQ(Transport().started().size(), 1u);
    Transport().Answer(Transport().last().id, "");  // 200 with nothing in it
    Frame();
    ASSERT_EQ(Transport().started().size(), 2u) << "the next address is tried";
    Transport().Answer(Transport().last().id,
                       R"({"ADInfo": [{"Id": 9, "ADMgrType": 4, "ADId": "rv1"}],
                           "RuleInfo": [{"Id": 8, "Ads": [9], "PlayDur": 0}]})");
    Frame();
    EXPECT_EQ(center.ados.size(), 1u);
    EXPECT_EQ(center.GetADOByADId("rv1")->ADPlayer.get(), rv1) << "the unit is reused by its id";
    EXPECT_EQ(center.GetADOByADId("rv1")->Id, 9);
    EXPECT_FALSE(center.GetRule(1));
    EXPECT_TRUE(center.GetRule(8));
}

TEST_F(ADCenterTest, AllDownloadsFailingLeavesTheLocalFile) {
    ADCenter& center = MakeCenter({"http://a/rules.json"});
    Transport().Fail(Transport().last().id, "could not connect");
    Frame();
    EXPECT_EQ(Transport().started().size(), 1u);
    center.Play(1);
    EXPECT_EQ(plays_, (std::vector<Answer>{{1, "ADRule no load"}}));
}

TEST_F(ADCenterTest, AUnitNumberAlreadyTakenIsDropped) {
    ADCenter& center = MakeCenter();
    ADCenterConfig cfg;
    cfg.ADInfo = {{1, 4, "rv1"}, {1, 4, "rv2"}};
    cfg.RuleInfo = {{1, {1}, 0}};
    center.LoadCfg(cfg);
    ASSERT_EQ(center.ados.size(), 1u);
    EXPECT_EQ(center.ados[0]->ADId(), "rv1");
    EXPECT_TRUE(Unit("rv2")->__clear) << "the dropped wrapper's unit is unloaded";
    EXPECT_TRUE(log_.Contains("adIDic contain:1"));

    // A unit listed twice under one number keeps it; one listed again under a number already
    // taken by another unit loses its own, and no rule holds it after it went.
    struct Case {
        std::vector<ADCenterConfig::ADInfoItem> info;
        size_t units;
    } cases[] = {
        {{{2, 4, "rv1"}, {2, 4, "rv1"}}, 1},
        {{{2, 4, "rv1"}, {3, 4, "rv2"}, {3, 4, "rv1"}}, 1},
    };
    for (const Case& c : cases) {
        ADCenterConfig again;
        again.ADInfo = c.info;
        again.RuleInfo = {{1, {2}, 0}, {2, {3}, 0}};
        center.LoadCfg(again);
        EXPECT_EQ(center.ados.size(), c.units);
        for (const auto& rule : center.rules)
            for (ADOuterwear* unit : rule->Ads)
                EXPECT_NE(std::find_if(center.ados.begin(), center.ados.end(),
                                       [unit](const auto& ado) { return ado.get() == unit; }),
                          center.ados.end());
    }
}

TEST_F(ADCenterTest, AMissingLocalFileGivesAnEmptyRuleFile) {
    fs::remove(dir_ / "ADRuleCfg_Android.json");
    Engine::Resources::ClearCache();
    ADCenter& center = MakeCenter();
    center.Play(1);
    EXPECT_EQ(plays_, (std::vector<Answer>{{1, "no rule"}}));
    EXPECT_TRUE(log_.Contains("InitLocalConfig NO File:ADRuleCfg_Android"));
}

TEST_F(ADCenterTest, ARuleFileOverLoopbackHttpComesIntoForce) {
    Engine::test::LoopbackServer server;
    server.server.Get("/Config/1/1/ADRuleCfg_Android.json",
                      [](const httplib::Request&, httplib::Response& res) {
                          res.set_content(R"({"ADInfo": [{"Id": 2, "ADMgrType": 4, "ADId": "in1"}],
                                              "RuleInfo": [{"Id": 6, "Ads": [2], "PlayDur": 0}]})",
                                          "application/json");
                      });
    world_.Service<Engine::NetService>().SetTransport(nullptr);
    ADCenter& center = MakeCenter({server.Url("/Config/1/1/ADRuleCfg_Android.json")});
    Engine::NetService& net = world_.Service<Engine::NetService>();
    ASSERT_TRUE(Engine::test::PollUntil(
        net, [&] { center.OnUpdate(); }, [&] { return center.m_cfg.has_value(); }));
    EXPECT_TRUE(center.GetRule(6));
    EXPECT_EQ(center.ados.size(), 1u);
}

TEST(MSynchronizationContext, PostsFromAnotherThreadRunOnTheMainThreadAtTheNextUpdate) {
    Engine::World world;
    MSynchronizationContext& context = MSynchronizationContext::Instance();
    std::vector<std::thread::id> ranOn;
    int state = 7;
    void* got = nullptr;
    context.Post(
        [&](void* s) {
            ranOn.push_back(std::this_thread::get_id());
            got = s;
        },
        &state);
    EXPECT_EQ(got, &state);
    EXPECT_EQ(ranOn.size(), 1u) << "a post on the main thread runs at once";
    std::thread worker([&] {
        context.Post([&](void*) { ranOn.push_back(std::this_thread::get_id()); }, nullptr);
    });
    worker.join();
    EXPECT_EQ(ranOn.size(), 1u);
    context.Update();
    ASSERT_EQ(ranOn.size(), 2u);
    EXPECT_EQ(ranOn[1], std::this_thread::get_id());
    Engine::World second;
    EXPECT_NE(&MSynchronizationContext::Instance(), &context) << "each world has its own";
}

}  // namespace
}  // namespace OrinBasic::AD
