#pragma once
// Sees every input event before the UI does and may take it (the inspector takes the clicks on
// its own panels).
#include "engine/render/InputEvent.h"

namespace Engine {

class InputInterceptor {
public:
    // True when the event was taken and must not reach the UI.
    virtual bool InterceptInput(const InputEvent& event) = 0;

protected:
    ~InputInterceptor() = default;
};

}  // namespace Engine
