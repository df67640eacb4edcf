#include "OrinBasic/Common/ConfigMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "OrinBasic/Common/XmlTool.h"
#include "OrinBasic/Common/XmlToolExample/TalentCfg.h"
#include "engine/assets/AssetLoader.h"
#include "tests/OrinBasic/Common/ConfigFixture.h"
#include "tests/support/LogCapture.h"

using namespace OrinBasic::Common;
using OrinBasic::Common::XmlToolExample::TalentCfg;

namespace {

struct JsonCfg {
    int32_t Price = 0;
    int inits = 0;
    static CfgAttribute Cfg(std::type_identity<JsonCfg>) { return {"Config/Shop.json"}; }
    void Init() { ++inits; }
    static void Reflect(Engine::TypeBuilder<JsonCfg>& t) {
        t.Name("JsonCfg").Field("Price", &JsonCfg::Price);
    }
};

struct AssetCfg {
    int32_t Price = 0;
    static CfgAttribute Cfg(std::type_identity<AssetCfg>) { return {"Config/Shop.asset"}; }
    static void Reflect(Engine::TypeBuilder<AssetCfg>& t) {
        t.Name("AssetCfg").Field("Price", &AssetCfg::Price);
    }
};

struct PlainCfg {
    int inits = 0;
    static CfgAttribute Cfg(std::type_identity<PlainCfg>) { return {"Config/Whatever.bin"}; }
    void Init() { ++inits; }
    static void Reflect(Engine::TypeBuilder<PlainCfg>& t) { t.Name("PlainCfg"); }
};

struct BrokenCfg {
    int32_t Price = 0;
    static CfgAttribute Cfg(std::type_identity<BrokenCfg>) { return {"Config/Broken.xml"}; }
    static void Reflect(Engine::TypeBuilder<BrokenCfg>& t) {
        t.Name("BrokenCfg").Field("Price", &BrokenCfg::Price);
    }
};

struct MissingCfg {
    static CfgAttribute Cfg(std::type_identity<MissingCfg>) { return {"Config/Nowhere.json"}; }
    static void Reflect(Engine::TypeBuilder<MissingCfg>& t) { t.Name("MissingCfg"); }
};

struct UnnamedCfg {
    static void Reflect(Engine::TypeBuilder<UnnamedCfg>& t) { t.Name("UnnamedCfg"); }
};

// Inherits the base's attribute, which names the base's file, not its own.
struct DerivedCfg : JsonCfg {
    static void Reflect(Engine::TypeBuilder<DerivedCfg>& t) { t.Name("DerivedCfg"); }
};

class ConfigMgrTest : public OrinBasicTest::ContentFolder {
protected:
    ConfigMgrTest() {
        Write("Config/Shop.json", R"({"Price": 12})");
        Write("Config/Broken.xml", "<Shop Price=\"twelve\"/>");
        Write(
            "Assets/OrinBasic/ConfigTools/TalentConfig.xml",
            "<TalentConfig><RoleTalent><Talent Kind=\"2\" skillName=\"冲刺\"/></RoleTalent>"
            "<Random><RandomSkill roleid=\"7\" name=\"火球\"/><RandomSkill roleid=\"8\"/></Random>"
            "</TalentConfig>");
    }
    Engine::AssetLoader assets;
};

TEST_F(ConfigMgrTest, ConfigMgrReadsEachEndingAndRunsInit) {
    ConfigMgr configs(assets, {});
    auto talents = configs.Get<TalentCfg>();
    ASSERT_TRUE(talents);
    ASSERT_EQ(talents->RoleTalent.size(), 1u);
    EXPECT_EQ(talents->RoleTalent[0].Kind, 2);
    EXPECT_EQ(talents->RoleTalent[0].skillName, "冲刺");
    ASSERT_EQ(talents->Random.size(), 2u);
    EXPECT_EQ(talents->Random[1].roleid, 8);

    auto json = configs.Get<JsonCfg>();
    ASSERT_TRUE(json);
    EXPECT_EQ(json->Price, 12);
    EXPECT_EQ(json->inits, 1);
    EXPECT_EQ(configs.Get<AssetCfg>()->Price, 12);
    auto plain = configs.Get<PlainCfg>();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->inits, 1);
    EXPECT_EQ(assets.openHandles(), 0u);
}

TEST_F(ConfigMgrTest, ConfigMgrKeepsOneObjectUntilReloadedOrRemoved) {
    ConfigMgr configs(assets, {});
    auto first = configs.Get<JsonCfg>();
    EXPECT_EQ(configs.Get<JsonCfg>(), first);
    auto reloaded = configs.Get<JsonCfg>(true);
    EXPECT_NE(reloaded, first);
    EXPECT_EQ(configs.Get<JsonCfg>(), reloaded);
    configs.Remove<JsonCfg>();
    configs.Remove<PlainCfg>();  // never loaded: nothing
    EXPECT_NE(configs.Get<JsonCfg>(), reloaded);
}

TEST_F(ConfigMgrTest, ConfigMgrFailuresAreOneLogLineAndANullEntry) {
    struct Case {
        std::function<bool(ConfigMgr&)> get;  // true when the entry is null
        std::string logged;
    };
    const std::vector<Case> cases = {
        {[](ConfigMgr& c) { return !c.Get<BrokenCfg>(); },
         "'Config/Broken.xml' does not read: Price"},
        {[](ConfigMgr& c) { return !c.Get<MissingCfg>(); },
         "asset 'Config/Nowhere.json' not found"},
        {[](ConfigMgr& c) { return !c.Get<UnnamedCfg>(); }, "UnnamedCfg no CfgAttribute"},
        {[](ConfigMgr& c) { return !c.Get<DerivedCfg>(); }, "DerivedCfg no CfgAttribute"},
    };
    for (const Case& c : cases) {
        ConfigMgr configs(assets, {});
        Engine::test::ProblemLogCapture problems;
        EXPECT_TRUE(c.get(configs)) << c.logged;
        EXPECT_TRUE(c.get(configs)) << c.logged;  // still null, and not read again
        EXPECT_EQ(problems.Count(c.logged), 1) << problems.Joined();
        EXPECT_EQ(problems.lines.size(), 1u) << problems.Joined();
        EXPECT_EQ(assets.openHandles(), 0u);
    }
}

TEST_F(ConfigMgrTest, ConfigMgrPreloadsAtConstructionAndReleasesTheirHandles) {
    ConfigMgr configs(assets, {ConfigMgr::Preload<JsonCfg>(), ConfigMgr::Preload<TalentCfg>()});
    EXPECT_EQ(assets.openHandles(), 0u);
    EXPECT_EQ(configs.heldHandles(), 0u);
    auto json = configs.Get<JsonCfg>();
    EXPECT_EQ(json->inits, 1);  // loaded once, by the preload
}

TEST(XmlTool, XmlToolRoundTripsTheSampleConfiguration) {
    TalentCfg cfg;
    cfg.RoleTalent.push_back({3, "10", "on", "false", "101", "冲刺 & <跳>"});
    cfg.Random.push_back({1, 2, "火球", 0, 4, "说明\"引号\"", "A"});
    const std::optional<std::string> xml = XmlTool::SaveToXml(&cfg, TalentCfg::kXmlRoot);
    ASSERT_TRUE(xml);
    EXPECT_NE(xml->find("<TalentConfig>"), std::string::npos) << *xml;
    EXPECT_NE(xml->find("<Talent Kind=\"3\""), std::string::npos) << *xml;
    auto back = XmlTool::LoadFromXml<TalentCfg>(*xml);
    ASSERT_TRUE(back);
    EXPECT_EQ(XmlTool::SaveToXml(back.get(), TalentCfg::kXmlRoot), xml);
    EXPECT_EQ(back->RoleTalent[0].skillName, "冲刺 & <跳>");
    EXPECT_FALSE(XmlTool::SaveToXml<TalentCfg>(nullptr));
    EXPECT_FALSE(XmlTool::LoadFromXml<TalentCfg>(""));
}

TEST(XmlTool, XmlToolRefusesBadTextWithThePlace) {
    struct Case {
        const char* xml;
        const char* error;
    };
    const Case cases[] = {
        {"<TalentConfig><RoleTalent><Talent Kind=\"x\"/></RoleTalent></TalentConfig>",
         "RoleTalent[0].Kind: expected a 32-bit integer, got 'x'"},
        {"<TalentConfig><RoleTalent><Talent Kind=\"99999999999\"/></RoleTalent></TalentConfig>",
         "RoleTalent[0].Kind: expected a 32-bit integer"},
        {"<TalentConfig><Random>", "offset"},
        {"just text", "No document element"},
    };
    for (const Case& c : cases) {
        TalentCfg cfg;
        std::vector<std::string> errors;
        EXPECT_FALSE(XmlTool::LoadFromXml(c.xml, Engine::TypeOf<TalentCfg>(), &cfg, errors))
            << c.xml;
        ASSERT_FALSE(errors.empty()) << c.xml;
        EXPECT_NE(errors.front().find(c.error), std::string::npos) << errors.front();
    }
    Engine::test::ProblemLogCapture problems;
    EXPECT_FALSE(XmlTool::LoadFromXml<TalentCfg>("<a", "talents.xml"));
    EXPECT_EQ(problems.Count("talents.xml: offset"), 1) << problems.Joined();
}

}  // namespace
