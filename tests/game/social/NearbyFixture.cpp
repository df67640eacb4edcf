/*
 * Sets up and drives a running game for the nearby map and album tests. SetUp writes templates and
 * records into a temporary content tree, points the save at the fixture's store and starts
 * collecting trace and log lines. Tests then write image sets, call StartGame, set friends, open a
 * place and tap a slot, in that order, since each step needs what the one before it left behind.
 * The query helpers at the end read only the collected lines, so clearing those lists sets where
 * counting begins.
 */
#include "tests/game/social/NearbyFixture.h"

#include "OrinBasic/UI/UIMgr.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Trace.h"
#include "engine/ui/Button.h"
#include "game/ads/RegisterAdsComponents.h"
#include "game/conversation/RegisterConversationComponents.h"
#include "game/core/Define.h"
#include "game/core/FenAllData.h"
#include "game/core/GameMain.h"
#include "game/core/RegisterGameCoreComponents.h"
#include "game/social/RegisterSocialComponents.h"
#include "game/social/UI_FuJinImageFather.h"
#include "game/social/UI_ImageShowDowSune.h"
#include "game/social/UI_ImageShowDown.h"
#include "game/social/UI_TwoFuJin.h"
#include "tests/game/conversation/ConversationFixture.h"

namespace NearbyTest {

namespace {

using ConversationTest::kScene;
using ConversationTest::ReadSource;

// The hub stands in as a plain screen that carries the map where the nearby tab puts it.
constexpr const char* kHub = R"({"name": "UIMainGoShow", "components": [{"type": "UImain"}],
  "children": [{"template": "UI/UIMainGoSpeaak/FuJinMap", "name": "TmpFuJinOneTwoss"}]})";

}  // namespace

// Fails on a button a player could not press instead of pressing it regardless. The checks end
// only this helper; the calling test goes on after a failure.
void Press(Engine::Button* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsInteractable()) << button->gameObject()->Path();
    button->Press();
}

// Reads the object's own flag only, so a widget under an inactive parent still counts as shown.
// Null counts as not shown.
bool Shown(const Engine::Component* widget) {
    return widget && widget->gameObject()->activeSelf();
}

void Fixture::SetUp() {
    content_.Write("Scenes/Main.prefab", kScene);
    content_.Write("UI/UIMainGoSpeaak/UIMainGoShow.prefab", kHub);
    // The count of 8 reaches the highest character id that WriteDefaultCast uses.
    content_.Write("Config/Player_0.json", R"({"AiNumberToPlaye": 8, "Dians": 30})");
    content_.Write("Config/Load_0.json", R"({"Playtime": 0, "HomeSprite": "Art/Place/Home",
        "SchoolSprite": "Art/Place/School", "BrotherSprite": "Art/Place/Brother"})");
    content_.Write("InformationCollection/AnalyticsTraceConfig.json",
                   ReadSource("content/InformationCollection/AnalyticsTraceConfig.json"));
    for (const char* path :
         {"UI/UIMainGoSpeaak/FuJinMap.prefab", "UI/UIMainGoSpeaak/UITwoFuJin.prefab",
          "UI/UIToXiaoXi/ImageSueen.prefab", "UI/UIMainGoSpeaak/TextToPlaye.prefab"})
        content_.Write(path, ReadSource(std::string("content/") + path));
    // Templates name their components by type, so every type must be registered before StartGame
    // instantiates the scene.
    RegisterGameCoreComponents();
    RegisterAdsComponents();
    RegisterConversationComponents();
    RegisterSocialComponents();
    FenAllData::SetStore(&store_);
    // Some tests provoke errors on purpose. They are kept off stderr but still reach the listener
    // below.
    Engine::Log::SetStderrEnabled(false);
    // Both listeners capture this fixture, so TearDown must remove them by these ids before it is
    // destroyed.
    traceId_ =
        Engine::Trace::AddListener([this](const nlohmann::json& line) { lines_.push_back(line); });
    logId_ = Engine::Log::AddListener([this](Engine::LogLevel level, const std::string& text) {
        // Errors go into both lists: errors_ for Errors, and logs_, which holds all levels, for
        // Logs.
        if (level == Engine::LogLevel::Error) errors_.push_back(text);
        logs_.push_back(text);
    });
}

void Fixture::TearDown() {
    // The world goes first, while the store and the listeners its objects may still use are in
    // place.
    world_.reset();
    Engine::Trace::RemoveListener(traceId_);
    Engine::Log::RemoveListener(logId_);
    Engine::Log::SetStderrEnabled(true);
    FenAllData::SetStore(nullptr);
}

// Each picture's ImageID is its index in the list. For id 1 the sprites are Art/Album/1_small and
// Art/Album/1, shared by all pictures of the set. An existing file for the same id is replaced.
void Fixture::WriteImageSet(int id, int place, const std::vector<Picture>& pictures) {
    // Starting from an explicit array makes an empty list come out as [] and not as null.
    nlohmann::json all = nlohmann::json::array();
    for (size_t i = 0; i < pictures.size(); ++i)
        all.push_back({{"ImageID", i},
                       {"ImageToShowOne", "Art/Album/" + std::to_string(id) + "_small"},
                       {"ImageToShowTwo", "Art/Album/" + std::to_string(id)},
                       {"LevelKey", pictures[i].levelKey},
                       {"LevelKeyToSpeakKey", pictures[i].levelKeyToSpeakKey}});
    nlohmann::json set = {{"PlayerID", id},
                          {"PlayerAiMapID", place},
                          {"ImageToGoss", "Art/Head/" + std::to_string(id)},
                          {"AllImage", all}};
    content_.Write("Config/ImageConfig/ConfigToImage_" + std::to_string(id) + ".json", set.dump());
}

// Places 3 and 4 get two characters each and place 6 gets one, matching the buttons OpenPlace
// knows. Character 3 has a set without pictures.
void Fixture::WriteDefaultCast() {
    for (auto [id, place] : {std::pair{1, 3}, {2, 4}, {7, 6}, {8, 4}})
        WriteImageSet(id, place, {{0, 0}, {1, 0}});
    WriteImageSet(3, 3, {});
}

void Fixture::StartGame() {
    // Records and templates written since the last start are read afresh.
    Engine::Resources::ClearCache();
    // A virtual clock with a fixed start makes runs repeatable; game time moves only when a test
    // steps or advances the world.
    world_ = std::make_unique<Engine::World>(
        std::make_unique<Engine::VirtualClock>(*Engine::DateTime::Parse("2026-05-01 08:00:00")));
    // These overrides come before the scene exists, so the ad code starts with them. Waits in
    // tests must outlast the 0.5 second load and the 5 second video.
    auto& settings = world_->Service<Engine::Settings>();
    settings.Override("ads.app_id", "5001234");
    settings.Override("ads.reward_unit_id", "945001234");
    settings.Override("ads.init_succeeds", "true");
    settings.Override("ads.init_delay", "0.1");
    settings.Override("ads.load_delay", "0.5");
    settings.Override("ads.fill_rate", "1");
    settings.Override("ads.video_seconds", "5");
    ASSERT_NE(Engine::Templates::Instantiate("Scenes/Main"), nullptr);
    // GameMain::Ins and the hub's map are expected only after this first step.
    world_->Step();
    ASSERT_NE(GameMain::Ins, nullptr);
    ASSERT_NE(Map(), nullptr) << "the hub carries no map";
}

// Needs a started game. Writing to the store bypasses the game code, so the map is told to refresh
// afterwards.
void Fixture::SetFriends(const std::string& list) {
    store_.SetString("AllAiNameToPPf", list);
    Map()->CanShowAddChangeMap();
}

void Fixture::Advance(double seconds) {
    world_->Advance(seconds);
}

UI_FuJinImageFather* Fixture::Map() const {
    return UI_FuJinImageFather::Find(world_.get());
}

// Takes 3, 4 or 6; any other number also presses the button of place 6. The wait lets the screen
// open, and null is returned, with a recorded failure, if it did not.
UI_TwoFuJin* Fixture::OpenPlace(int n) {
    UI_FuJinImageFather* map = Map();
    Engine::Button* button = n == 3   ? map->BttonThree.Get()
                             : n == 4 ? map->BttonFour.Get()
                                      : map->BttonSix.Get();
    Press(button);
    Advance(0.6);
    auto* screen =
        dynamic_cast<UI_TwoFuJin*>(GameMain::Ins->UIMgr->GetUIByPath(Define::UIShowTwoFuJin));
    EXPECT_NE(screen, nullptr);
    return screen;
}

// Slots count from 1. The lower bound is checked first because k = 0 would pass the size check and
// then index before the list.
void Fixture::TapSlot(UI_TwoFuJin* screen, int k) {
    ASSERT_GE(k, 1);
    ASSERT_LE(static_cast<size_t>(k), screen->tmpAllShow.size());
    Press(screen->tmpAllShow[k - 1]->gameObject()->GetComponent<Engine::Button>());
}

// Uses find so that asking for a picture the album lacks gives null and adds no entry to the map,
// whose size tests compare.
UI_ImageShowDowSune* Fixture::Cell(UI_ImageShowDown* album, int image) const {
    auto it = album->tmpMEAllChirendImage.find(image);
    return it == album->tmpMEAllChirendImage.end() ? nullptr : it->second.Get();
}

// Returns copies in the order they were traced, which stay valid after lines_ is cleared.
std::vector<nlohmann::json> Fixture::Lines(const std::string& ev) const {
    std::vector<nlohmann::json> out;
    for (const auto& l : lines_)
        if (l["ev"] == ev) out.push_back(l);
    return out;
}

// A line with name toShowBig, state shown and ai 1 becomes "toShowBig shown 1"; without an ai
// field the number is left off.
std::vector<std::string> Fixture::Panels() const {
    std::vector<std::string> out;
    for (const auto& l : Lines("panel")) {
        std::string text = l["name"].get<std::string>() + " " + l["state"].get<std::string>();
        if (l.contains("ai")) text += " " + l["ai"].dump();
        out.push_back(text);
    }
    return out;
}

// Matches the whole text at any log level, whereas Errors looks for a part of the text among
// errors only.
int Fixture::Logs(const std::string& exact) const {
    int n = 0;
    for (const auto& l : logs_)
        if (l == exact) ++n;
    return n;
}

int Fixture::Errors(const std::string& part) const {
    int n = 0;
    for (const auto& l : errors_)
        if (l.find(part) != std::string::npos) ++n;
    return n;
}

}  // namespace NearbyTest
