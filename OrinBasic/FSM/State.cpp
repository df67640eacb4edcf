#include "OrinBasic/FSM/State.h"

#include <algorithm>
#include <utility>

namespace OrinBasic::FSM {

void AddOnce(std::vector<std::shared_ptr<ITransition>>& list, std::shared_ptr<ITransition> t) {
    if (!t || std::find(list.begin(), list.end(), t) != list.end()) return;
    list.push_back(std::move(t));
}

void RemoveFrom(std::vector<std::shared_ptr<ITransition>>& list, const ITransition* t) {
    auto it = std::find_if(list.begin(), list.end(), [t](const auto& e) { return e.get() == t; });
    if (it != list.end()) list.erase(it);
}

void State::AddTransition(std::shared_ptr<ITransition> t) {
    AddOnce(transitions, std::move(t));
}

void State::RemoveTransition(const ITransition* t) {
    RemoveFrom(transitions, t);
}

Engine::Delegate<void()> State::UpdateHook() {
    if (!updateHook_) {
        std::weak_ptr<State> self = weak_from_this();
        updateHook_ = [self] {
            if (auto state = self.lock()) state->onStateUpdate();
        };
    }
    return updateHook_;
}

}  // namespace OrinBasic::FSM
