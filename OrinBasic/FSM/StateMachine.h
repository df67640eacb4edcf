#pragma once
// A machine of states driven by condition-guarded transitions; a machine is itself a state and
// can be nested in another.
//
//   auto machine = std::make_shared<StateMachine>("Game");
//   auto idle = std::make_shared<State>("Idle"), run = std::make_shared<State>("Run");
//   machine->AddState(idle);     // the first state added is the default
//   machine->AddState(run);
//   idle->AddTransition(std::make_shared<Transition>(idle.get(), run.get(), [] { return go; }));
//   machine->MachineStart();     // ticked by StateUpdate::Instance() from now on
//
// Each tick the machine checks the current state's transitions, then the any-state ones; the
// first whose condition holds switches. A switch always leaves the machine's current state
// (for an any-state transition too): its update handler stops being ticked and its exit handler
// runs, then the target becomes current, its enter handler runs and its update handler is
// ticked. Starting a machine again adds no second tick of its checks.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "OrinBasic/FSM/IStateMachine.h"
#include "OrinBasic/FSM/State.h"

namespace OrinBasic::FSM {

class StateMachine final : public State, public IStateMachine {
public:
    explicit StateMachine(std::string name) : State(std::move(name)) {}

    IState* Current() const override { return _current; }
    void SetCurrent(IState* state) override { _current = state; }
    IState* Default() const override { return _default; }
    void SetDefault(IState* state) override { _default = state; }
    const std::vector<std::shared_ptr<IState>>& AllStates() const override { return allStates; }
    // Ignores none and a state already here; the first state added becomes the default.
    void AddState(std::shared_ptr<IState> s) override;
    // Only a state that is here and not the current one.
    void RemoveState(const IState* s) override;
    // The first state of that name; none, with a warning, when there is none.
    IState* FindStateWithName(std::string_view name) const override;
    void MachineStart() override;
    void CheckCurrentTransition() override;
    void CheckAnyStateTransition() override;
    const std::vector<std::shared_ptr<ITransition>>& AnyStateTransitions() const override {
        return anyStateTransitions;
    }
    void AddAnyStateTransition(std::shared_ptr<ITransition> t) override;
    void RemoveAnyStateTransition(const ITransition* t) override;
    void SwitchState(ITransition& t) override;

private:
    IState* _current = nullptr;
    IState* _default = nullptr;
    std::vector<std::shared_ptr<IState>> allStates;
    std::vector<std::shared_ptr<ITransition>> anyStateTransitions;
    bool checksAdded_ = false;
};

}  // namespace OrinBasic::FSM
