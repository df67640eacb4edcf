#pragma once
// The logic blocks of the current World: a state machine of named blocks, entered with Goto.
//
//   LogicBlockMgr::AddState(std::make_shared<BattleBlock>());
//   LogicBlockMgr::SetParameter(levelId);       // read by the block's OnEnter
//   LogicBlockMgr::Goto("Battle");
//   ... every frame: LogicBlockMgr::OnUpdate();
//
// Goto leaves the current block (its cache is cleared) and enters the named one; the parameter
// lives until that Goto is done, also when the named block is the current one. The block left
// with a cache holding data is polled while its cache clears.
#include <any>
#include <memory>
#include <string>

#include "OrinBasic/Common/LogicBlockBase.h"
#include "OrinBasic/Common/StateMachine.h"
#include "engine/core/World.h"

namespace OrinBasic::Common {

class LogicBlockMgr {
public:
    // The blocks of one world.
    class Blocks final : public Engine::WorldService {
    public:
        explicit Blocks(Engine::World&) {}

    private:
        friend class LogicBlockMgr;
        StateMachine<std::string> _stateMachine;
        std::any _parameter;
        std::shared_ptr<LogicBlockBase> LastCloseBlock;
    };

    static LogicBlockBase* CurBlock();
    static void AddState(std::shared_ptr<LogicBlockBase> state);
    static LogicBlockBase* Goto(const std::string& name);
    static const std::any& Parameter();
    static void SetParameter(std::any value);
    static void OnUpdate();

private:
    static Blocks* Current();
};

}  // namespace OrinBasic::Common
