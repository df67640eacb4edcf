#pragma once
// A widget's listener list (a button's onClick, a scroll view's onValueChanged): an Engine::Action
// with the listener names widgets use. Listeners bound to an object are skipped once it is gone.
//
//   button->onClick().AddListener(Delegate<void()>::Bind(this, &Screen::OnBack));
//   button->onClick().AddListener([this] { Close(); });
#include "engine/core/Delegate.h"

namespace Engine {

template <class... Args>
class UIEvent : public Action<Args...> {
public:
    using Callback = typename Action<Args...>::Callback;

    void AddListener(Callback c) { this->Add(std::move(c)); }
    // Removes the last listener equal to `c` (the same method of the same object).
    void RemoveListener(const Callback& c) { this->Remove(c); }
    void RemoveAllListeners() { this->Clear(); }
};

}  // namespace Engine
