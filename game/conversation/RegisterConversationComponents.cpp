/*
 * Ties each conversation component class to the name under which the template registry knows it,
 * after registering the core components it builds on.
 */
#include "game/conversation/RegisterConversationComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/conversation/UIToSpeak.h"
#include "game/conversation/UI_CanGo.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/conversation/UI_ToAi.h"
#include "game/conversation/UI_ToAiHaoYou.h"
#include "game/conversation/UI_ToAiTuPian.h"
#include "game/conversation/UI_ToAiTuPianTe.h"
#include "game/conversation/UI_ToPlayer.h"
#include "game/core/RegisterGameCoreComponents.h"

void RegisterConversationComponents() {
    // The core components are registered from here, so a caller that needs the conversation
    // templates has one call to make.
    RegisterGameCoreComponents();
    // The string is the registry's key for the class, so renaming a class must leave it alone
    // unless the templates change as well.
    Engine::ComponentRegistry::Register<UI_SpeakToPlay>("UI_SpeakToPlay");
    Engine::ComponentRegistry::Register<UI_CanGo>("UI_CanGo");
    Engine::ComponentRegistry::Register<UI_ToAi>("UI_ToAi");
    Engine::ComponentRegistry::Register<UI_ToAiTuPian>("UI_ToAiTuPian");
    Engine::ComponentRegistry::Register<UI_ToAiTuPianTe>("UI_ToAiTuPianTe");
    Engine::ComponentRegistry::Register<UI_ToAiHaoYou>("UI_ToAiHaoYou");
    Engine::ComponentRegistry::Register<UI_ToPlayer>("UI_ToPlayer");
    Engine::ComponentRegistry::Register<UIToSpeak>("UIToSpeak");
}
