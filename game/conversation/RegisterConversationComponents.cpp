#include "game/conversation/RegisterConversationComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/core/RegisterGameCoreComponents.h"

void RegisterConversationComponents() {
    RegisterGameCoreComponents();
    Engine::ComponentRegistry::Register<UI_SpeakToPlay>("UI_SpeakToPlay");
}
