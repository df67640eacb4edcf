#pragma once
// A world for the reply panel, the bubbles and the banner: a stand-in bootstrap with the tuning
// record, two profiles and image sets, one character script built in code, a conversation screen
// that never starts on its own (its script runner stays out of these tests; its methods are
// called by the widgets), the ad gateway over the scripted simulated network, and every trace
// line, log line and hub event captured.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "game/core/PlayerNumberConfig.h"

class GameMain;
class UI_SpeakToPlay;
class UI_CanGo;
class OutWaiManager;
namespace Engine {
class GameObject;
class SimulatedAdNetwork;
}  // namespace Engine

class ConversationWidgetsTest : public ::testing::Test {
protected:
    ConversationWidgetsTest();
    ~ConversationWidgetsTest() override;

    // The script of character `ai`: chapter 0 costs 10 and chapter 1 costs 5; section 0 of
    // chapter 0 holds one node of every kind, at node index = kind; AddAiId 3; IDToGo 1.
    static PlayerNumberConfig MakeScript(int ai);

    // A conversation screen of character `ai` (its script kept by the fixture).
    UI_SpeakToPlay* Screen(int ai = 2);
    // The reply panel from its template inside `screen`, handed the node (chapter 0, section 0,
    // node `node`) as the screen's reply phase hands it over.
    UI_CanGo* Panel(UI_SpeakToPlay* screen, int node);
    // The gateway with a rewarded video loaded (or none when `ready` is false).
    OutWaiManager& Gateway(bool ready = true);
    // Lets a shown video play out, close and the next one load.
    void PlayOut();

    std::vector<nlohmann::json> Lines(const std::string& ev) const;
    int Logs(const std::string& part) const;
    // "event:data" of every tracking line, in order.
    std::vector<std::string> Tracks() const;

    Engine::World world;
    Engine::SimulatedAdNetwork* net = nullptr;
    GameMain* gameMain = nullptr;
    std::vector<nlohmann::json> trace;
    std::vector<std::string> logs;
    // Hub events as "id:value".
    std::vector<std::string> events;

private:
    std::vector<std::unique_ptr<PlayerNumberConfig>> scripts_;
    int traceId_ = 0;
    int logId_ = 0;
};
