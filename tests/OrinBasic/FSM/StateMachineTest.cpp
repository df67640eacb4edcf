/*
 * Checks a state machine whose transitions are conditions polled on each tick of the world.
 * MachineStart enters the first state added and has the machine ticked through the StateUpdate
 * component, while states announce enter, exit and update to handlers that write to the fixture's
 * log. Also covered are the store of named parameters, which is kept per world, and a demo that
 * ties two states to the space key.
 */
#include "OrinBasic/FSM/StateMachine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OrinBasic/FSM/FSMDemo.h"
#include "OrinBasic/FSM/ParameterManager.h"
#include "OrinBasic/FSM/StateUpdate.h"
#include "OrinBasic/FSM/Transition.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/LogCapture.h"

using namespace OrinBasic::FSM;

namespace {

class FsmTest : public ::testing::Test {
protected:
    // Builds a state whose handlers log its name. They hold a pointer to the fixture, so the state
    // must not be ticked after the fixture is gone.
    std::shared_ptr<State> Make(const std::string& name) {
        auto s = std::make_shared<State>(name);
        s->OnStateEnter() += [this, name](IState* from) {
            log.push_back("enter " + name + (from ? " from " + from->StateName() : ""));
        };
        s->OnStateExit() += [this, name](IState*) { log.push_back("exit " + name); };
        s->OnStateUpdate() += [this, name] { log.push_back("update " + name); };
        return s;
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }

    // Declared before the machine, so the world that ticks it is destroyed last.
    Engine::World world;
    std::vector<std::string> log;
    std::shared_ptr<StateMachine> machine = std::make_shared<StateMachine>("m");
};

TEST_F(FsmTest, StateMachineStartsInTheFirstStateAddedAndRefusesRemovingIt) {
    auto a = Make("a"), b = Make("b");
    machine->AddState(a);
    machine->AddState(b);
    // Adding a state again or adding null is ignored, so the count stays at 2.
    machine->AddState(a);
    machine->AddState(nullptr);
    EXPECT_EQ(machine->AllStates().size(), 2u);
    machine->MachineStart();
    EXPECT_EQ(machine->Current(), a.get());
    EXPECT_EQ(log, (std::vector<std::string>{"enter a"}));
    // a is the first state and also the current one, and the call leaves it in place. Removing b
    // works and clears its parent.
    machine->RemoveState(a.get());
    EXPECT_EQ(machine->AllStates().size(), 2u);
    machine->RemoveState(b.get());
    EXPECT_EQ(machine->AllStates().size(), 1u);
    EXPECT_EQ(b->Parent(), nullptr);
    Engine::test::ProblemLogCapture problems;
    EXPECT_EQ(machine->FindStateWithName("b"), nullptr);
    EXPECT_EQ(problems.Count("未找到b名称的状态"), 1);
}

TEST_F(FsmTest, StateMachineSwitchesInTheTickAfterTheConditionHoldsAndTicksEachStateOnce) {
    auto a = Make("a"), b = Make("b");
    bool go = false;
    a->AddTransition(std::make_shared<Transition>(a.get(), b.get(), [&go] { return go; }));
    machine->AddState(a);
    machine->AddState(b);
    machine->MachineStart();
    world.Step();
    // Two steps with the condition false give two updates and no switch.
    world.Step();
    EXPECT_EQ(Count("update a"), 2);
    // Captured by reference, so the next check of the transition sees the change.
    go = true;
    log.clear();
    world.Step();
    // The tick's handlers were taken before the switch: a's update still runs once.
    EXPECT_EQ(log, (std::vector<std::string>{"exit a", "enter b from a", "update a"}));
    log.clear();
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"update b"}));
}

TEST_F(FsmTest, StateMachineAnyStateTransitionLeavesTheCurrentState) {
    auto a = Make("a"), b = Make("b"), c = Make("c");
    machine->AddState(a);
    machine->AddState(b);
    machine->AddState(c);
    bool toC = false;
    // Its source is b, but the machine stands in a: a is the state left.
    machine->AddAnyStateTransition(std::make_shared<Transition>(
        b.get(), c.get(), [&] { return toC && machine->Current() != c.get(); }));
    machine->MachineStart();
    toC = true;
    world.Step();
    log.clear();
    world.Step();
    world.Step();
    EXPECT_EQ(machine->Current(), c.get());
    EXPECT_EQ(log, (std::vector<std::string>{"update c", "update c"}));
}

TEST_F(FsmTest, StateMachineStartedTwiceChecksOncePerTick) {
    auto a = Make("a"), b = Make("b");
    int checks = 0;
    a->AddTransition(std::make_shared<Transition>(a.get(), b.get(), [&checks] {
        ++checks;
        return false;
    }));
    machine->AddState(a);
    machine->AddState(b);
    machine->MachineStart();
    // The second start must not register the machine again, or the condition would be checked
    // twice in a step and a updated twice.
    machine->MachineStart();
    world.Step();
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(Count("update a"), 1);
}

TEST_F(FsmTest, StateUpdateIsCreatedWhenMissingAndTicksAtItsInterval) {
    EXPECT_EQ(world.Find("StateUpdate"), nullptr);
    auto a = Make("a");
    machine->AddState(a);
    machine->MachineStart();
    ASSERT_NE(world.Find("StateUpdate"), nullptr);
    StateUpdate::Instance()->stateDeltaTime = 0.5f;
    // The new interval applies from the next wait on, so the short one is let run out before
    // counting begins.
    world.Step();  // the wait under way was one frame
    log.clear();
    // 2.0 seconds in frames of 0.1 are 20 frames; at one tick per 0.5 seconds that gives 4
    // updates.
    world.Advance(2.0, 0.1f);
    EXPECT_EQ(Count("update a"), 4);
}

TEST_F(FsmTest, StateMachineGoneStopsBeingTicked) {
    machine->AddState(Make("a"));
    machine->MachineStart();
    // This drops the fixture's reference, the only one the test holds. If the ticking side owned
    // the machine as well, a would go on logging updates.
    machine.reset();
    log.clear();
    world.Step();
    EXPECT_TRUE(log.empty());
}

TEST(ParameterManager, ParameterManagerWarnsAndChangesNothingOnAbsentOrDuplicateNames) {
    Engine::World world;
    ParameterManager& p = ParameterManager::Instance();
    Engine::test::ProblemLogCapture problems;
    p.AddBool("on", true);
    // The duplicate is refused and the first value stays, so "on" still reads true.
    p.AddBool("on", false);
    EXPECT_EQ(p.GetBool("on"), true);
    EXPECT_EQ(p.GetBool("off"), std::nullopt);
    p.SetBool("off", true);
    p.RemoveBool("off");
    // An empty name has a message of its own and is not reported as an absent parameter.
    p.RemoveBool("");
    p.AddInt("n", 1);
    p.SetInt("n", 2);
    EXPECT_EQ(p.GetInt("n"), 2);
    p.RemoveInt("n");
    EXPECT_EQ(p.GetInt("n"), std::nullopt);
    // Each message must appear exactly once, so a call that warned twice or not at all fails here.
    for (const char* line :
         {"已包含名称为on的bool参数,无法添加", "没有名称为off的bool参数,返回null",
          "没有名称为off的bool参数,请先添加", "没有名称为off的bool参数,无法移除",
          "参数名称不能为空", "没有名称为n的int参数,返回null"})
        EXPECT_EQ(problems.Count(line), 1) << line << "\n" << problems.Joined();
    // The first world is still alive, but Instance() now follows the newer one, whose parameters
    // start empty.
    Engine::World other;
    EXPECT_EQ(ParameterManager::Instance().GetBool("on"), std::nullopt);
}

TEST(FSMDemo, FSMDemoPausesWhileSpaceIsHeldAndStartsAgainOnRelease) {
    Engine::World world;
    Engine::test::LogCapture log;
    Engine::GameObject* go = world.CreateGameObject("FSMDemo");
    FSMDemo* demo = go->AddComponent<FSMDemo>();
    // AddComponent alone already enters the start state, before any step.
    EXPECT_EQ(log.Count("进入游戏开始状态"), 1);
    EXPECT_EQ(demo->machine()->Current()->StateName(), "启动状态");
    world.Step();
    EXPECT_EQ(log.Count("在游戏开始状态中更新"), 1);

    auto& events = world.Service<Engine::EventSystem>();
    // The key stays down until the matching call with false, so the pause lasts over both steps.
    events.InjectKey(Engine::KeyCode::Space, true);
    world.Step();
    EXPECT_EQ(demo->machine()->Current()->StateName(), "暂停状态");
    EXPECT_EQ(log.Count("离开游戏开始状态"), 1);
    EXPECT_EQ(log.Count("进入游戏暂停状态"), 1);
    // The switch took up the previous step; the paused state gets its first update in this one.
    world.Step();
    EXPECT_EQ(log.Count("在游戏暂停状态中更新"), 1);

    events.InjectKey(Engine::KeyCode::Space, false);
    world.Step();
    EXPECT_EQ(demo->machine()->Current()->StateName(), "启动状态");
    // The capture spans the whole test, so 2 is the first entry plus the return.
    EXPECT_EQ(log.Count("进入游戏开始状态"), 2);
}

}  // namespace
