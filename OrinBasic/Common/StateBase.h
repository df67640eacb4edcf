#pragma once
// A state of a StateMachine<T>, known by its id.
#include <utility>

namespace OrinBasic::Common {

template <class T>
class StateMachine;

template <class T>
class StateBase {
public:
    explicit StateBase(T id) : Id(std::move(id)) {}
    virtual ~StateBase() = default;

    virtual void OnEnter() {}
    virtual void OnUpdate() {}
    virtual void OnEnd() {}

    StateMachine<T>* Machine = nullptr;
    T Id;
};

}  // namespace OrinBasic::Common
