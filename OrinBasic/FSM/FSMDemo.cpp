#include "OrinBasic/FSM/FSMDemo.h"

#include "OrinBasic/FSM/ParameterManager.h"
#include "OrinBasic/FSM/StateMachine.h"
#include "OrinBasic/FSM/Transition.h"
#include "engine/core/Log.h"
#include "engine/ui/Input.h"

namespace OrinBasic::FSM {

namespace {

std::shared_ptr<State> LoggingState(const char* name, const char* enter, const char* update,
                                    const char* exit) {
    auto state = std::make_shared<State>(name);
    state->OnStateEnter() += [enter](IState*) { Engine::Log::Info(enter); };
    state->OnStateUpdate() += [update] { Engine::Log::Info(update); };
    state->OnStateExit() += [exit](IState*) { Engine::Log::Info(exit); };
    return state;
}

}  // namespace

void FSMDemo::OnEnable() {
    if (machine_) return;  // built once; enabling again keeps the running machine
    machine_ = std::make_shared<StateMachine>("状态机");
    auto pause =
        LoggingState("暂停状态", "进入游戏暂停状态", "在游戏暂停状态中更新", "离开游戏暂停状态");
    auto start =
        LoggingState("启动状态", "进入游戏开始状态", "在游戏开始状态中更新", "离开游戏开始状态");
    ParameterManager::Instance().AddBool(kParameter, true);
    // A missing parameter satisfies neither condition.
    pause->AddTransition(std::make_shared<Transition>(pause.get(), start.get(), [] {
        auto on = ParameterManager::Instance().GetBool(kParameter);
        return on && *on;
    }));
    start->AddTransition(std::make_shared<Transition>(start.get(), pause.get(), [] {
        auto on = ParameterManager::Instance().GetBool(kParameter);
        return on && !*on;
    }));
    machine_->AddState(start);
    machine_->AddState(pause);
    machine_->MachineStart();
}

void FSMDemo::Update() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Space))
        ParameterManager::Instance().SetBool(kParameter, false);
    if (Engine::Input::GetKeyUp(Engine::KeyCode::Space))
        ParameterManager::Instance().SetBool(kParameter, true);
}

}  // namespace OrinBasic::FSM
