#pragma once
// A named state with enter, exit and update handlers and the transitions that leave it.
// States are held by shared pointer (their machine owns them).
#include <memory>
#include <string>
#include <vector>

#include "OrinBasic/FSM/IState.h"

namespace OrinBasic::FSM {

class State : public IState, public std::enable_shared_from_this<State> {
public:
    explicit State(std::string name) : stateName(std::move(name)) {}

    const std::string& StateName() const override { return stateName; }
    StateBaseEventHandle& OnStateEnter() override { return onStateEnter; }
    StateBaseEventHandle& OnStateExit() override { return onStateExit; }
    StateEmptyEventHandle& OnStateUpdate() override { return onStateUpdate; }
    IStateMachine* Parent() const override { return parent; }
    void SetParent(IStateMachine* p) override { parent = p; }
    const std::vector<std::shared_ptr<ITransition>>& StateTransitions() const override {
        return transitions;
    }
    // Added when not none and not already there; removed when there.
    void AddTransition(std::shared_ptr<ITransition> t) override;
    void RemoveTransition(const ITransition* t) override;

    Engine::Delegate<void()> UpdateHook() override;

protected:
    std::string stateName;
    IStateMachine* parent = nullptr;
    StateBaseEventHandle onStateEnter;
    StateBaseEventHandle onStateExit;
    StateEmptyEventHandle onStateUpdate;
    std::vector<std::shared_ptr<ITransition>> transitions;

private:
    Engine::Delegate<void()> updateHook_;
};

// Adds when not none and not already in `list`; removes when there (transition lists).
void AddOnce(std::vector<std::shared_ptr<ITransition>>& list, std::shared_ptr<ITransition> t);
void RemoveFrom(std::vector<std::shared_ptr<ITransition>>& list, const ITransition* t);

}  // namespace OrinBasic::FSM
