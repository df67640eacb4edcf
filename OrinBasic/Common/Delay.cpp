/*
 * Hands out timed callback cells and steps them. Timer and Framer go through the current World's
 * Delay service, which re-arms an idle cell or adds one, and the caller then chains callbacks onto
 * it. Each frame Advance steps the running time cells, then the running frame cells, until Finish
 * makes a cell idle again.
 */
#include "OrinBasic/Common/Delay.h"

#include <utility>

#include "OrinBasic/Common/DelayMono.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace OrinBasic::Common {

Delay::DelayCell& Delay::DelayCell::OnComplete(Callback action) {
    action_complete = std::move(action);
    return *this;
}

Delay::DelayCell& Delay::DelayCell::OnUpdate(Callback action) {
    action_update = std::move(action);
    return *this;
}

void Delay::DelayCell::Stop(bool docomplete) {
    Finish(docomplete);
}

// The cell is idle and cleared before the callback runs, so a callback that starts a new cell may
// get this one back, and nothing afterwards wipes its new settings.
void Delay::DelayCell::Finish(bool docomplete) {
    ActiveState = 0;
    Callback complete = std::move(action_complete);
    action_complete = nullptr;
    action_update = nullptr;
    if (docomplete) complete();
}

Delay::DelayCell_Time& Delay::DelayCell_Time::SetData(float t) {
    time = t;
    ActiveState = 1;
    _timer = 0;
    return *this;
}

// The length is tested before the delta is added: 0.25 with steps of 0.1 updates at 0.1, 0.2 and
// 0.3, then completes in the fourth step. A length of 0 completes in the first step without an
// update.
void Delay::DelayCell_Time::Step(float deltaTime) {
    if (time <= _timer) {
        Finish(true);
        return;
    }
    _timer += deltaTime;
    // A copy: the callback may stop or re-arm its own cell.
    const Callback update = action_update;
    update();
}

Delay::DelayCell_Frame& Delay::DelayCell_Frame::SetData(int32_t f) {
    frame = f;
    ActiveState = 1;
    _frmaer = 0;
    return *this;
}

void Delay::DelayCell_Frame::Step(float) {
    if (_frmaer < frame) {
        ++_frmaer;
        // A copy: the callback may stop or re-arm its own cell.
        const Callback update = action_update;
        update();
        return;
    }
    Finish(true);
}

Delay::DelayCell_Time& Delay::Timer(float time) {
    if (Engine::World* world = Engine::World::Current())
        return world->Service<Delay>().NewTimer(time);
    // Made with no world, the cell runs nowhere; the caller still gets one to chain on.
    Engine::Log::Error("Delay.Timer: no world is current; the cell will never run");
    // One static cell shared by all such calls; it is in no list, so Advance never steps it.
    static DelayCell_Time nowhere;
    return nowhere.SetData(time);
}

Delay::DelayCell_Frame& Delay::Framer(int32_t frame) {
    if (Engine::World* world = Engine::World::Current())
        return world->Service<Delay>().NewFramer(frame);
    Engine::Log::Error("Delay.Framer: no world is current; the cell will never run");
    static DelayCell_Frame nowhere;
    return nowhere.SetData(frame);
}

void Delay::Update(float deltaTime) {
    if (Engine::World* world = Engine::World::Current()) world->Service<Delay>().Advance(deltaTime);
}

void Delay::Init() {
    if (_inited) return;
    _inited = true;
    // The service's own world must be current while its driver is created.
    Engine::World::CurrentScope scope(world_);
    Engine::GameObject* go = world_.CreateGameObject("DelayMono");
    world_.DontDestroyOnLoad(go);
    go->AddComponent<DelayMono>();
}

Delay::DelayCell_Time& Delay::NewTimer(float time) {
    Init();
    for (auto& cell : _list_timer)
        if (cell->ActiveState == 0) return cell->SetData(time);
    // Cells are held by pointer, so references already handed out stay valid when the vector
    // grows.
    _list_timer.push_back(std::make_unique<DelayCell_Time>());
    return _list_timer.back()->SetData(time);
}

Delay::DelayCell_Frame& Delay::NewFramer(int32_t frame) {
    Init();
    for (auto& cell : _list_framer)
        if (cell->ActiveState == 0) return cell->SetData(frame);
    _list_framer.push_back(std::make_unique<DelayCell_Frame>());
    return _list_framer.back()->SetData(frame);
}

void Delay::Advance(float deltaTime) {
    // By position, re-reading the length: callbacks may start cells.
    for (size_t i = 0; i < _list_timer.size(); ++i)
        if (_list_timer[i]->ActiveState == 1)
            static_cast<DelayCell&>(*_list_timer[i]).Step(deltaTime);
    // Frame cells come second: one started by a timer callback can step in this same call, while a
    // time cell started here waits for the next.
    for (size_t i = 0; i < _list_framer.size(); ++i)
        if (_list_framer[i]->ActiveState == 1)
            static_cast<DelayCell&>(*_list_framer[i]).Step(deltaTime);
}

}  // namespace OrinBasic::Common
