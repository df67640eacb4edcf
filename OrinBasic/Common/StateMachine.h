#pragma once
// A minimal keyed state machine: states are known by id; GoState leaves the current state
// (OnEnd) and enters the new one (OnEnter); OnUpdate runs the current state's OnUpdate.
//
//   StateMachine<std::string> machine;
//   machine.AddState(std::make_shared<MenuState>("Menu"));
//   machine.GoState("Menu");
//
// Ids are compared with ==. An unknown id is logged (debug-log key 1) and changes nothing; a
// second state with a known id is logged (key 0x40000) and the first one stays.
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "OrinBasic/Common/StateBase.h"
#include "OrinBasic/XDebug/XDebug.h"

namespace OrinBasic::Common {

template <class T>
class StateMachine {
public:
    using State = StateBase<T>;

    StateMachine() = default;
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // The current state's id, or T{} without one.
    T StateId() const { return curState ? curState->Id : T{}; }
    State* CurState() const { return curState.get(); }
    // The machine's own hold on a state of it (null for one it does not know).
    std::shared_ptr<State> Shared(const State* state) const {
        for (const auto& [id, s] : stateDic)
            if (s.get() == state) return s;
        return nullptr;
    }

    void AddState(std::shared_ptr<State> state) {
        if (!state) return;
        if (stateDic.count(state->Id)) {
            XDebug::LogError("StateMachine Contains State:" + Text(state->Id), 0x40000);
            return;
        }
        state->Machine = this;
        stateDic.emplace(state->Id, std::move(state));
    }
    // Removing the current state leaves none current, without its OnEnd.
    void RemoveState(const T& id) {
        auto it = stateDic.find(id);
        if (it == stateDic.end()) return;
        if (curState == it->second) curState = nullptr;
        stateDic.erase(it);
    }
    void RemoveState(const State* state) {
        if (state) RemoveState(state->Id);
    }
    // Forgets every state and the current one, without OnEnd.
    void Clear() {
        stateDic.clear();
        curState = nullptr;
    }
    // Forgets the current state, without its OnEnd.
    void ResetState() { curState = nullptr; }

    void OnUpdate() {
        // Held while it runs: the state may remove itself.
        if (std::shared_ptr<State> state = curState) state->OnUpdate();
    }

    void GoState(const T& id) {
        auto it = stateDic.find(id);
        if (it == stateDic.end()) {
            XDebug::LogError("StateMachine no state:" + Text(id), 1);
            return;
        }
        if (curState && curState->Id == id) return;
        std::shared_ptr<State> next = it->second;
        if (std::shared_ptr<State> left = curState) left->OnEnd();
        curState = next;
        next->OnEnter();
    }

    size_t Count() const { return stateDic.size(); }

private:
    static std::string Text(const T& id) {
        std::ostringstream out;
        out << id;
        return out.str();
    }

    std::map<T, std::shared_ptr<State>> stateDic;
    std::shared_ptr<State> curState;
};

}  // namespace OrinBasic::Common
