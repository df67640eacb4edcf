#pragma once
// A state: enter, exit and update handlers, the machine that owns it, and the transitions that
// leave it.
#include <memory>
#include <string>
#include <vector>

#include "OrinBasic/FSM/ITransition.h"
#include "OrinBasic/FSM/StateEvents.h"

namespace OrinBasic::FSM {

class IStateMachine;

class IState {
public:
    virtual ~IState() = default;
    virtual const std::string& StateName() const = 0;
    virtual StateBaseEventHandle& OnStateEnter() = 0;
    virtual StateBaseEventHandle& OnStateExit() = 0;
    virtual StateEmptyEventHandle& OnStateUpdate() = 0;
    virtual IStateMachine* Parent() const = 0;
    virtual void SetParent(IStateMachine* parent) = 0;
    virtual const std::vector<std::shared_ptr<ITransition>>& StateTransitions() const = 0;
    virtual void AddTransition(std::shared_ptr<ITransition> t) = 0;
    virtual void RemoveTransition(const ITransition* t) = 0;

    // The callback that StateUpdate ticks for this state: runs its update handlers. Copies of
    // it compare equal, so it can be taken out of the tick again; it does nothing once the state
    // is gone.
    virtual Engine::Delegate<void()> UpdateHook() = 0;
};

}  // namespace OrinBasic::FSM
