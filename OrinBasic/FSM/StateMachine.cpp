#include "OrinBasic/FSM/StateMachine.h"

#include <algorithm>
#include <utility>

#include "OrinBasic/FSM/StateUpdate.h"
#include "OrinBasic/XDebug/CompositeFormat.h"
#include "engine/core/Log.h"

namespace OrinBasic::FSM {

namespace {

// Ticks `hook` from now on, once.
void Subscribe(StateEmptyEventHandle& tick, const Engine::Delegate<void()>& hook) {
    if (!tick.Contains(hook)) tick.Add(hook);
}

}  // namespace

void StateMachine::AddState(std::shared_ptr<IState> s) {
    if (!s || std::find(allStates.begin(), allStates.end(), s) != allStates.end()) return;
    if (allStates.empty()) _default = s.get();
    s->SetParent(this);
    allStates.push_back(std::move(s));
}

void StateMachine::RemoveState(const IState* s) {
    if (!s || s == _current) return;
    auto it = std::find_if(allStates.begin(), allStates.end(),
                           [s](const auto& e) { return e.get() == s; });
    if (it == allStates.end()) return;
    (*it)->SetParent(nullptr);
    if (_default == s) _default = nullptr;
    allStates.erase(it);
}

IState* StateMachine::FindStateWithName(std::string_view name) const {
    for (const auto& s : allStates)
        if (s->StateName() == name) return s.get();
    Engine::Log::Warning(
        CompositeFormat::Apply("未找到{0}名称的状态", {std::string(name)}).value_or(""));
    return nullptr;
}

void StateMachine::MachineStart() {
    onStateEnter(nullptr);
    if (!_current) _current = _default;
    StateUpdate* tick = StateUpdate::Instance();
    if (!checksAdded_) {
        checksAdded_ = true;
        onStateUpdate +=
            Engine::Delegate<void()>::Bind(this, &StateMachine::CheckCurrentTransition);
        onStateUpdate +=
            Engine::Delegate<void()>::Bind(this, &StateMachine::CheckAnyStateTransition);
    }
    if (tick) Subscribe(tick->updateEvent, UpdateHook());
    if (!_current) return;
    _current->OnStateEnter()(nullptr);
    if (tick && !_current->OnStateUpdate().Empty())
        Subscribe(tick->updateEvent, _current->UpdateHook());
}

void StateMachine::CheckCurrentTransition() {
    if (!_current) return;
    // A copy: the switch may change the list.
    const auto transitions = _current->StateTransitions();
    for (const auto& t : transitions) {
        if (t->Condition() && t->Condition()()) {
            SwitchState(*t);
            return;
        }
    }
}

void StateMachine::CheckAnyStateTransition() {
    const auto transitions = anyStateTransitions;
    for (const auto& t : transitions) {
        if (t->Condition() && t->Condition()()) {
            SwitchState(*t);
            return;
        }
    }
}

void StateMachine::AddAnyStateTransition(std::shared_ptr<ITransition> t) {
    AddOnce(anyStateTransitions, std::move(t));
}

void StateMachine::RemoveAnyStateTransition(const ITransition* t) {
    RemoveFrom(anyStateTransitions, t);
}

void StateMachine::SwitchState(ITransition& t) {
    IState* left = _current;
    IState* entered = t.To();
    StateUpdate* tick = StateUpdate::Instance();
    if (left) {
        if (tick) tick->updateEvent.Remove(left->UpdateHook());
        left->OnStateExit()(entered);
    }
    _current = entered;
    if (!entered) return;
    entered->OnStateEnter()(left);
    if (tick && !entered->OnStateUpdate().Empty())
        Subscribe(tick->updateEvent, entered->UpdateHook());
}

}  // namespace OrinBasic::FSM
