#pragma once
// One trigger event between two colliders, found during a physics step and delivered after it.
#include "engine/core/Ref.h"

namespace Engine {

enum class TriggerPhase { Enter, Stay, Exit };

template <class C>
struct TriggerEvent {
    Ref<C> a;
    Ref<C> b;
    TriggerPhase phase = TriggerPhase::Enter;
};

}  // namespace Engine
