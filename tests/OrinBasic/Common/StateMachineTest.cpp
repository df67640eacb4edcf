/*
 * Checks a state machine that is switched by id and forwards OnEnter, OnUpdate and OnEnd to its
 * current state. Recorded states write each call to the log of the fixture, so a test compares
 * whole sequences and catches calls that are extra, absent or out of order.
 */
#include "OrinBasic/Common/StateMachine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OrinBasic/XDebug/XDebug.h"
#include "tests/support/LogCapture.h"

using namespace OrinBasic::Common;

namespace {

class Recorded final : public StateBase<std::string> {
public:
    Recorded(std::string id, std::vector<std::string>& log) : StateBase(std::move(id)), log_(log) {}
    void OnEnter() override { log_.push_back("enter " + Id); }
    void OnUpdate() override { log_.push_back("update " + Id); }
    void OnEnd() override { log_.push_back("end " + Id); }

private:
    std::vector<std::string>& log_;
};

class StateMachineTest : public ::testing::Test {
protected:
    StateMachineTest() {
        // The mask is shared by the whole process: every bit is set so that refused calls leave a
        // log line to count, and the destructor puts it back to 0 for later tests.
        OrinBasic::XDebug::SetLogActive(0xFFFFFFFFu);
        machine.AddState(std::make_shared<Recorded>("a", log));
        machine.AddState(std::make_shared<Recorded>("b", log));
    }
    ~StateMachineTest() override { OrinBasic::XDebug::SetLogActive(0); }
    // Declared before the machine, so it is destroyed after it; the states keep a reference to
    // this vector.
    std::vector<std::string> log;
    StateMachine<std::string> machine;
};

TEST_F(StateMachineTest, StateMachineGoStateEndsTheOldAndEntersTheNew) {
    machine.GoState("a");
    machine.GoState("a");  // the current id: nothing
    machine.OnUpdate();
    machine.GoState("b");
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "update a", "end a", "enter b"}));
    EXPECT_EQ(machine.StateId(), "b");
}

TEST_F(StateMachineTest, StateMachineRefusesUnknownIdsAndDuplicatesWithALogLine) {
    Engine::test::ProblemLogCapture problems;
    machine.GoState("a");
    machine.GoState("nowhere");
    EXPECT_EQ(machine.StateId(), "a");
    auto duplicate = std::make_shared<Recorded>("a", log);
    machine.AddState(duplicate);
    // A refused state is not given an owner, so Machine stays null.
    EXPECT_EQ(duplicate->Machine, nullptr);
    EXPECT_EQ(problems.Count("StateMachine no state:nowhere"), 1);
    EXPECT_EQ(problems.Count("StateMachine Contains State:a"), 1);
}

TEST_F(StateMachineTest, StateMachineRemovingTheCurrentStateLeavesNoneWithoutOnEnd) {
    machine.GoState("a");
    machine.RemoveState("a");
    EXPECT_EQ(machine.CurState(), nullptr);
    EXPECT_EQ(machine.StateId(), "");
    // With no current state an update does nothing, so the log gains no line.
    machine.OnUpdate();
    machine.GoState("b");
    // ResetState and Clear drop b as silently as RemoveState dropped a: no "end b" is logged.
    machine.ResetState();
    machine.Clear();
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter b"}));
    EXPECT_EQ(machine.Count(), 0u);
}

}  // namespace
