// Suspending from the terminal and continuing reach the components that listen for pauses.
#include "app/PauseSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "engine/core/ApplicationPause.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

std::vector<bool> g_heard;
int g_stops = 0;

class Listener : public Engine::Component, public Engine::IApplicationPauseHandler {
public:
    void OnApplicationPause(bool pause) override { g_heard.push_back(pause); }
};

using OrinChat::PauseSignals;

TEST(PauseSignals, SuspendTellsThePauseThenStopsAndContinueTellsTheResume) {
    g_heard.clear();
    g_stops = 0;
    Engine::World world;
    world.CreateGameObject("Listener")->AddComponent<Listener>();
    {
        PauseSignals signals([] { ++g_stops; });
        signals.Poll(world);
        EXPECT_TRUE(g_heard.empty());
        raise(SIGTSTP);
        signals.Poll(world);
        EXPECT_EQ(g_heard, (std::vector<bool>{true}));
        EXPECT_EQ(g_stops, 1);
        raise(SIGCONT);
        signals.Poll(world);
        signals.Poll(world);
        EXPECT_EQ(g_heard, (std::vector<bool>{true, false}));
    }
    raise(SIGCONT);  // the handlers are gone: the default action ignores it
}

}  // namespace
