/*
 * Polls a block's cache on each update and starts clearing it when the block ends.
 */
#include "OrinBasic/Common/LogicBlockBase.h"

namespace OrinBasic::Common {

void LogicBlockBase::OnUpdate() {
    StateBase::OnUpdate();
    if (cc) cc->OnUpdate();
}

void LogicBlockBase::OnEnd() {
    StateBase::OnEnd();
    if (!cc) return;
    // Set before Clear, so that it still ends up false if the callback runs at once.
    clearing_ = true;
    cc->Clear([this] { clearing_ = false; });
}

}  // namespace OrinBasic::Common
