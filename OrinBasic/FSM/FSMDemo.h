#pragma once
// Two states toggled by a key: the machine "状态机" starts in "启动状态"; holding the space key
// down switches it to "暂停状态" (the bool parameter "游戏状态控制参数" reads false), releasing
// the key switches it back. Every enter, update and exit writes its line to the log.
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace OrinBasic::FSM {

class StateMachine;

class FSMDemo final : public Engine::Component {
public:
    static constexpr const char* kParameter = "游戏状态控制参数";

    std::string_view TypeName() const override { return "FSMDemo"; }
    StateMachine* machine() const { return machine_.get(); }

    static void Reflect(Engine::TypeBuilder<FSMDemo>& t) { t.Name("FSMDemo"); }

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::shared_ptr<StateMachine> machine_;
};

}  // namespace OrinBasic::FSM
