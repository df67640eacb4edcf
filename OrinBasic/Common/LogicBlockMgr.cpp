/*
 * Forwards each static call to the Blocks service of the current world, so the state machine, the
 * parameter and the last closed block are kept per world. Without a world, calls log an error and
 * do nothing or return null. Goto switches blocks, and OnUpdate then drives both the current block
 * and the one still clearing its cache.
 */
#include "OrinBasic/Common/LogicBlockMgr.h"

#include <utility>

#include "engine/core/Log.h"

namespace OrinBasic::Common {

LogicBlockMgr::Blocks* LogicBlockMgr::Current() {
    Engine::World* world = Engine::World::Current();
    if (!world) {
        Engine::Log::Error("LogicBlockMgr: no world is current, so there are no blocks");
        return nullptr;
    }
    return &world->Service<Blocks>();
}

LogicBlockBase* LogicBlockMgr::CurBlock() {
    Blocks* b = Current();
    return b ? static_cast<LogicBlockBase*>(b->_stateMachine.CurState()) : nullptr;
}

void LogicBlockMgr::AddState(std::shared_ptr<LogicBlockBase> state) {
    if (Blocks* b = Current()) b->_stateMachine.AddState(std::move(state));
}

LogicBlockBase* LogicBlockMgr::Goto(const std::string& name) {
    Blocks* b = Current();
    if (!b) return nullptr;
    auto* current = static_cast<LogicBlockBase*>(b->_stateMachine.CurState());
    if (current && current->Id == name) {
        // No block was entered, but the parameter was meant for this Goto: it ends here too.
        b->_parameter.reset();
        return current;
    }
    // HaveCache is asked before GoState, since leaving the block starts the clearing. The shared
    // pointer keeps the block alive until OnUpdate sees that it is done.
    if (current && current->HaveCache())
        b->LastCloseBlock =
            std::static_pointer_cast<LogicBlockBase>(b->_stateMachine.Shared(current));
    b->_stateMachine.GoState(name);
    // Reset only after GoState, so that the entered block can still read the parameter; a value
    // set while it is being entered is dropped as well.
    b->_parameter.reset();
    return static_cast<LogicBlockBase*>(b->_stateMachine.CurState());
}

const std::any& LogicBlockMgr::Parameter() {
    // Gives the returned reference something to refer to when there is no world.
    static const std::any none;
    Blocks* b = Current();
    return b ? b->_parameter : none;
}

void LogicBlockMgr::SetParameter(std::any value) {
    if (Blocks* b = Current()) b->_parameter = std::move(value);
}

void LogicBlockMgr::OnUpdate() {
    Blocks* b = Current();
    if (!b) return;
    b->_stateMachine.OnUpdate();
    if (!b->LastCloseBlock) return;
    // OnEnd sets clearing and the cache's callback resets it, so the block is polled until then
    // and released on the next update.
    if (b->LastCloseBlock->clearing())
        b->LastCloseBlock->OnUpdate();
    else
        b->LastCloseBlock = nullptr;
}

}  // namespace OrinBasic::Common
