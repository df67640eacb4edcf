#include "game/conversation/UI_ToAiHaoYou.h"

void UI_ToAiHaoYou::Reflect(Engine::TypeBuilder<UI_ToAiHaoYou>& t) {
    t.Name("UI_ToAiHaoYou")
        .Base<UImain>()
        .Field("ToAIHand", &UI_ToAiHaoYou::ToAIHand)
        .Field("One", &UI_ToAiHaoYou::One)
        .Field("CaNGoShowUIXinxi", &UI_ToAiHaoYou::CaNGoShowUIXinxi)
        .Field("CanGoOne", &UI_ToAiHaoYou::CanGoOne)
        .Field("HandToPlayer", &UI_ToAiHaoYou::HandToPlayer)
        .Field("GoSeeName", &UI_ToAiHaoYou::GoSeeName)
        .Field("ToSpeakOne", &UI_ToAiHaoYou::ToSpeakOne)
        .Field("ToSpeakPlayer", &UI_ToAiHaoYou::ToSpeakPlayer)
        .Field("tmpLevesGoGuanka", &UI_ToAiHaoYou::tmpLevesGoGuanka)
        .Field("tmpLevesGoDuiYingHuiFu", &UI_ToAiHaoYou::tmpLevesGoDuiYingHuiFu)
        .Field("ToSpeakHands", &UI_ToAiHaoYou::ToSpeakHands)
        .Field("tmpLeves", &UI_ToAiHaoYou::tmpLeves)
        .Field("TimeCD", &UI_ToAiHaoYou::TimeCD)
        .Field("TimeToShow", &UI_ToAiHaoYou::TimeToShow)
        .Field("CanShowNext", &UI_ToAiHaoYou::CanShowNext)
        .Field("n", &UI_ToAiHaoYou::n);
}

void UI_ToAiHaoYou::Start() {}
