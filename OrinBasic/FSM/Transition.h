#pragma once
// A transition from `from` to `to` when its condition returns true. It does not own its states
// (their machine does).
#include <utility>

#include "OrinBasic/FSM/ITransition.h"

namespace OrinBasic::FSM {

class Transition final : public ITransition {
public:
    Transition(IState* from, IState* to, StateTransitionConditionEventHandle con)
        : _from(from), _to(to), condition(std::move(con)) {}

    IState* From() const override { return _from; }
    void SetFrom(IState* from) override { _from = from; }
    IState* To() const override { return _to; }
    void SetTo(IState* to) override { _to = to; }
    const StateTransitionConditionEventHandle& Condition() const override { return condition; }
    void SetCondition(StateTransitionConditionEventHandle con) override {
        condition = std::move(con);
    }

private:
    IState* _from;
    IState* _to;
    StateTransitionConditionEventHandle condition;
};

}  // namespace OrinBasic::FSM
