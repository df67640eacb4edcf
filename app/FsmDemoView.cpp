/*
 * Polls the state machine on the same object each frame and writes the current state's name to the
 * label, or a dash while no state is current.
 */
#include "app/FsmDemoView.h"

#include <string>

#include "OrinBasic/FSM/FSMDemo.h"
#include "OrinBasic/FSM/StateMachine.h"

namespace OrinChat {

void FsmDemoView::Update() {
    auto* demo = GetComponent<OrinBasic::FSM::FSMDemo>();
    Engine::Text* text = label.Get();
    if (!demo || !text || !demo->machine()) return;
    OrinBasic::FSM::IState* current = demo->machine()->Current();
    text->SetText(current ? current->StateName() : std::string("—"));
}

}  // namespace OrinChat
