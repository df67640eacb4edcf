/*
 * Implements delayed calls as coroutines started on a component, plus cloning and reparenting of
 * scene objects.
 */
#include "OrinBasic/Common/ExtendFun.h"

#include <utility>

#include "engine/assets/ObjectCloner.h"
#include "engine/core/RectTransform.h"
#include "engine/schedule/Routine.h"

namespace OrinBasic::Common {

namespace {

// The function is taken by value, so the coroutine owns it across the wait.
Engine::Routine AfterSeconds(float delay, std::function<void()> fun) {
    co_await Engine::WaitSeconds{delay};
    if (fun) fun();
}

Engine::Routine AfterFrames(int32_t delay, std::function<void()> fun) {
    // A delay of 0 or less skips the wait and goes straight to the call.
    if (delay > 0) co_await Engine::WaitFrames{delay};
    if (fun) fun();
}

}  // namespace

void ExtendFun::DelayDoSecond(Engine::Component* mono, float delay, std::function<void()> fun) {
    if (mono) mono->StartRoutine(AfterSeconds(delay, std::move(fun)));
}

void ExtendFun::DelayDoFrame(Engine::Component* mono, int32_t delay, std::function<void()> fun) {
    if (mono) mono->StartRoutine(AfterFrames(delay, std::move(fun)));
}

Engine::GameObject* ExtendFun::Clone(Engine::GameObject* go) {
    return Engine::ObjectCloner::Clone(go);
}

void ExtendFun::SetParent(Engine::RectTransform* tf, Engine::RectTransform* parent, bool init) {
    if (!tf) return;
    // A null parent is passed on as a null object; scale and position are reset only after the
    // move.
    tf->gameObject()->SetParent(parent ? parent->gameObject() : nullptr);
    if (!init) return;
    tf->SetLocalScale({1, 1, 1});
    tf->SetLocalPosition({0, 0, 0});
}

}  // namespace OrinBasic::Common
