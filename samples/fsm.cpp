// A state machine with guarded transitions, ticked by the world's StateUpdate, switched by a
// parameter.
#include <iostream>
#include <memory>

#include "OrinBasic/FSM/ParameterManager.h"
#include "OrinBasic/FSM/State.h"
#include "OrinBasic/FSM/StateMachine.h"
#include "OrinBasic/FSM/Transition.h"
#include "engine/core/World.h"

using namespace OrinBasic::FSM;

int main() {
    Engine::World world;
    ParameterManager& parameters = ParameterManager::Instance();
    parameters.AddBool("running", false);

    auto machine = std::make_shared<StateMachine>("Door");
    auto closed = std::make_shared<State>("Closed");
    auto open = std::make_shared<State>("Open");
    closed->OnStateEnter() += [](IState*) { std::cout << "enter Closed\n"; };
    open->OnStateEnter() += [](IState* from) {
        std::cout << "enter Open (from " << (from ? from->StateName() : "nowhere") << ")\n";
    };
    open->OnStateUpdate() += [] { std::cout << "Open: tick\n"; };
    closed->AddTransition(std::make_shared<Transition>(closed.get(), open.get(), [] {
        auto on = ParameterManager::Instance().GetBool("running");
        return on && *on;
    }));
    machine->AddState(closed);  // the first state added is the default
    machine->AddState(open);
    machine->MachineStart();  // ticked once per frame from now on

    world.Step();
    parameters.SetBool("running", true);
    world.Step();  // the check switches to Open
    world.Step();  // Open ticks
    return machine->Current() == open.get() ? 0 : 1;
}
