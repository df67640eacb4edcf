/*
 * Sets up a world in which single conversation widgets can be driven without the real bootstrap or
 * a running screen. The constructor fills the records the widgets read, configures a simulated ad
 * network and starts recording logs, trace lines and dispatched events. A test then calls Screen
 * for a disabled screen with its script, Panel for a reply panel on one node, and Gateway and
 * PlayOut when ads are involved. Lines, Logs and Tracks query what was recorded, and the
 * destructor undoes the global registrations.
 */
#include <gtest/gtest.h>

#include "tests/game/conversation/ConversationWidgetsFixture.h"

#include "OrinBasic/EventDispatchSync/EventDispatch.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/assets/Templates.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Trace.h"
#include "game/ads/AdSdkMgr.h"
#include "game/ads/OutWaiManager.h"
#include "game/ads/RegisterAdsComponents.h"
#include "game/conversation/RegisterConversationComponents.h"
#include "game/conversation/UI_CanGo.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/core/EventConst.h"
#include "game/core/FenAllData.h"
#include "game/core/GameMain.h"
#include "game/core/LevelConfig.h"
#include "game/core/PlayConfig.h"
#include "game/core/PlayImageConfig.h"
#include "game/social/RegisterSocialComponents.h"

namespace {

// The bootstrap without its start-up: the widgets only read its records.
class FakeGameMain : public GameMain {
protected:
    // Publishes the instance without calling the base Awake, so code that goes through `Ins` works
    // while no start-up runs. The constructor has to supply the records itself.
    void Awake() override { Ins = this; }
    void Update() override {}
    void OnDisable() override {}
};

// The receivers are plain functions and can't capture the fixture, so they reach its event list
// through this pointer. It is null when no fixture is alive, and it serves one fixture at a time.
std::vector<std::string>* g_events = nullptr;
// The prefix tells the two events apart: character 3 is recorded as "0:3" here and as "1:3" by
// OnPending.
void OnAdd(int ai) {
    if (g_events) g_events->push_back("0:" + std::to_string(ai));
}
void OnPending(int ai) {
    if (g_events) g_events->push_back("1:" + std::to_string(ai));
}

gOToNextClass Go(int section, int node) {
    gOToNextClass g;
    g.GetGoLevel = section;
    g.getGoLevelSpeakNumber = node;
    return g;
}

}  // namespace

ConversationWidgetsTest::ConversationWidgetsTest() {
    Engine::Log::SetStderrEnabled(false);
    RegisterAdsComponents();
    RegisterConversationComponents();
    RegisterSocialComponents();
    auto& settings = world.Service<Engine::Settings>();
    settings.Override("ads.app_id", "5001234");
    settings.Override("ads.reward_unit_id", "945001234");
    settings.Override("ads.interstitial_unit_id", "945001235");
    net = &world.Service<Engine::SimulatedAdNetwork>();
    auto& c = net->config();
    c.appId = "5001234";
    c.initSucceeds = true;
    // Gateway waits 1 second for initialisation and 1.5 for a load. Raising these delays to those
    // values or beyond means lengthening the waits there too.
    c.initDelay = 0.5;
    c.loadDelay = 1.0;
    c.fillRate = 1.0;
    c.videoSeconds = 10;
    c.skipAfter = 3;
    c.outcome = Engine::AdOutcome::Complete;
    net->SetInteractive(false);
    // Errors get an "E " prefix, so a search for "E " plus the message matches only the error
    // form.
    logId_ = Engine::Log::AddListener([this](Engine::LogLevel level, const std::string& text) {
        logs.push_back((level == Engine::LogLevel::Error ? "E " : "") + text);
    });
    traceId_ =
        Engine::Trace::AddListener([this](const nlohmann::json& line) { trace.push_back(line); });

    Engine::GameObject* root = world.CreateGameObject("GameMain");
    gameMain = root->AddComponent<FakeGameMain>();
    auto me = std::make_shared<PlayConfig>();
    me->AIhand = "Art/Story/Head/Player";
    me->AiTimeToGetSpeakS = 0.5f;
    gameMain->tmpME = me;
    // Character 3 has to be among these because the script's tmpAddPlayerUI refers to it.
    for (int ai : {1, 2, 3}) {
        auto profile = std::make_shared<LevelConfig>();
        profile->Name = "角色" + std::to_string(ai);
        profile->AIhand = "Art/Story/Head/" + std::to_string(ai);
        gameMain->tmpAllAIData[ai] = profile;
        auto images = std::make_shared<PlayImageConfig>();
        images->AllImage.resize(2);
        gameMain->tmpAllAiImageNumber[ai] = images;
    }
    FenAllData::StartDianNumber();  // 100
    g_events = &events;
    EventDispatchSync::EventDispatch::RegisterReceiver<int>(EventConst::tmpCanGoAddPlayer, &OnAdd);
    EventDispatchSync::EventDispatch::RegisterReceiver<int>(EventConst::tmpCanGoAddNoPlayer,
                                                            &OnPending);
}

// The world shuts down while the recorders still work. The receivers are cleared before g_events
// becomes null, and the listeners go last because they hold `this`.
ConversationWidgetsTest::~ConversationWidgetsTest() {
    world.Shutdown();
    EventDispatchSync::EventDispatch::Clear();
    g_events = nullptr;
    Engine::Trace::RemoveListener(traceId_);
    Engine::Log::RemoveListener(logId_);
    Engine::Log::SetStderrEnabled(true);
}

// Makes two chapters that share one section and differ in NumberToDian, 10 and 5.
PlayerNumberConfig ConversationWidgetsTest::MakeScript(int ai) {
    PlayerNumberConfig script;
    script.AiID = ai;
    script.tmpAiHandSpr = "Art/Story/Head/" + std::to_string(ai);
    script.tmpAiName = "角色" + std::to_string(ai);
    GoLeveOne section;
    section.timeToSpeakOut = 0.1f;
    section.timeToAiGoPlayer = 1.0f;
    // One node for each kind from 0 to 8, in order, so a node's index equals its kind:
    // Panel(screen, 3) shows a node of kind 3. Every payload is filled in the same way whatever
    // the kind.
    for (int kind = 0; kind <= 8; ++kind) {
        SpeakAiAndPlayer node;
        node.NumberToAi = kind;
        node.tmpEve = static_cast<OutSpeakToEve>(kind);
        node.GoOutSpr.getOutStrOne = "看图回复一";
        node.GoOutSpr.getOutStrTwo = "看图回复二";
        node.GoOutStr.getOutStrOne = "好的";
        // The doubled backslash puts a literal backslash and "n" into the text, not a line break.
        node.GoOutStr.getOutStrOnes = "好的\\n马上来";
        node.GoOutStr.getOutStrTwo = "不要";
        node.GoOutStr.getOutStrOnes2 = "不要";
        node.GoOutStr.tmpGOWhereOne = Go(0, 1);
        node.GoOutStr.tmpGOWhereTwo = Go(0, 1);
        node.tmpBackLinkToUi.getOutStrOne = "回到那件事";
        node.tmpBackLinkToUi.getOutStrTwo = "算了";
        node.tmpAddPlayerUI.AddAiId = 3;
        node.tmpAddPlayerUI.tmpGOWhereOne = Go(0, 1);
        node.tmpAddPlayerUI.tmpGOWhereTwo = Go(0, 1);
        node.tmpSpecialImageToSpeak.IDToGo = 1;
        node.tmpSpecialImageToSpeak.getOutStrOne = "想看";
        node.tmpSpecialImageToSpeak.getOutStrTwo = "不看";
        section.allSpeakData.push_back(node);
    }
    GoLevelsNumber chapter0;
    chapter0.NumberToDian = 10;
    chapter0.allLevesSpeak.push_back(section);
    GoLevelsNumber chapter1;
    chapter1.key = 1;
    chapter1.NumberToDian = 5;
    chapter1.allLevesSpeak.push_back(section);
    script.tmpAllLeves.Allleves = {chapter0, chapter1};
    return script;
}

UI_SpeakToPlay* ConversationWidgetsTest::Screen(int ai) {
    // Each script is held through a unique_ptr, so the raw pointer given to the screen stays valid
    // when the vector grows with further screens.
    scripts_.push_back(std::make_unique<PlayerNumberConfig>(MakeScript(ai)));
    Engine::GameObject* object = world.CreateGameObject("UISpeakToPlay_" + std::to_string(ai));
    auto* screen = object->AddComponent<UI_SpeakToPlay>();
    screen->SetEnabled(false);  // never starts: the widgets drive it
    screen->tmpAllData = scripts_.back().get();
    return screen;
}

// Returns the panel inactive and pointed at the given node, with the other two position fields at
// 0. If the template can't be instantiated, the test is marked failed and null comes back.
UI_CanGo* ConversationWidgetsTest::Panel(UI_SpeakToPlay* screen, int node) {
    Engine::GameObject* object =
        Engine::Templates::Instantiate(UI_CanGo::kTemplate, screen->gameObject());
    EXPECT_NE(object, nullptr);
    if (!object) return nullptr;
    auto* panel = object->GetComponent<UI_CanGo>();
    EXPECT_NE(panel, nullptr);
    object->SetActive(false);
    panel->CanGoPlayer = screen;
    panel->tmpLeves = 0;
    panel->tmpLevesGoGuanka = 0;
    panel->tmpLevesGoDuiYingHuiFu = node;
    return panel;
}

// Creates the manager on first use and loads an ad only if `ready` is set and none is there yet,
// so repeated calls don't move the clock needlessly. Passing false doesn't discard an ad that is
// already loaded.
OutWaiManager& ConversationWidgetsTest::Gateway(bool ready) {
    if (!OutWaiManager::ins) {
        world.CreateGameObject("OutWaiManager")->AddComponent<OutWaiManager>();
        world.Advance(1);
    }
    if (ready && !OutWaiManager::ins->tmpbool) {
        OutWaiManager::ins->CanAddLoadAD();
        world.Advance(1.5);
    }
    return *OutWaiManager::ins;
}

// Advances past the video's end with 2.5 seconds to spare, 12.5 with the default 10-second video,
// and follows the config if a test changes the length.
void ConversationWidgetsTest::PlayOut() {
    world.Advance(net->config().videoSeconds + 2.5);
}

std::vector<nlohmann::json> ConversationWidgetsTest::Lines(const std::string& ev) const {
    std::vector<nlohmann::json> out;
    for (const auto& l : trace)
        if (l["ev"] == ev) out.push_back(l);
    return out;
}

// Counts matching entries, not occurrences: a line containing the text twice adds 1.
int ConversationWidgetsTest::Logs(const std::string& part) const {
    int n = 0;
    for (const auto& l : logs)
        if (l.find(part) != std::string::npos) ++n;
    return n;
}

std::vector<std::string> ConversationWidgetsTest::Tracks() const {
    std::vector<std::string> out;
    // Both members must be strings; get<std::string> throws on any other JSON type.
    for (const auto& l : trace)
        if (l["ev"] == "track")
            out.push_back(l["event"].get<std::string>() + ":" + l["data"].get<std::string>());
    return out;
}
