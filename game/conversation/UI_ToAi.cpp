#include "game/conversation/UI_ToAi.h"

void UI_ToAi::Reflect(Engine::TypeBuilder<UI_ToAi>& t) {
    t.Name("UI_ToAi")
        .Base<UImain>()
        .Field("CanShow", &UI_ToAi::CanShow)
        .Field("CanShowSen", &UI_ToAi::CanShowSen)
        .Field("ToAIHand", &UI_ToAi::ToAIHand)
        .Field("One", &UI_ToAi::One)
        .Field("tmpCanGo", &UI_ToAi::tmpCanGo)
        .Field("TmpToGO", &UI_ToAi::TmpToGO)
        .Field("TimeToGoShow", &UI_ToAi::TimeToGoShow)
        .Field("ToSpeakOne", &UI_ToAi::ToSpeakOne)
        .Field("ToSpeakPlayer", &UI_ToAi::ToSpeakPlayer)
        .Field("tmpLevesGoGuanka", &UI_ToAi::tmpLevesGoGuanka)
        .Field("tmpLevesGoDuiYingHuiFu", &UI_ToAi::tmpLevesGoDuiYingHuiFu)
        .Field("ToSpeakHands", &UI_ToAi::ToSpeakHands)
        .Field("tmpLeves", &UI_ToAi::tmpLeves)
        .Field("TimeCD", &UI_ToAi::TimeCD)
        .Field("TimeToShow", &UI_ToAi::TimeToShow)
        .Field("CanShowNext", &UI_ToAi::CanShowNext)
        .Field("n", &UI_ToAi::n);
}

void UI_ToAi::Start() {}
