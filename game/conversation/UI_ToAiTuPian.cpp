#include "game/conversation/UI_ToAiTuPian.h"

void UI_ToAiTuPian::Reflect(Engine::TypeBuilder<UI_ToAiTuPian>& t) {
    t.Name("UI_ToAiTuPian")
        .Base<UImain>()
        .Field("CanShow", &UI_ToAiTuPian::CanShow)
        .Field("CanShowSen", &UI_ToAiTuPian::CanShowSen)
        .Field("ToAIHand", &UI_ToAiTuPian::ToAIHand)
        .Field("ToShow", &UI_ToAiTuPian::ToShow)
        .Field("tmpCanGo", &UI_ToAiTuPian::tmpCanGo)
        .Field("tmpCnaSeeMeXinXi", &UI_ToAiTuPian::tmpCnaSeeMeXinXi)
        .Field("One", &UI_ToAiTuPian::One)
        .Field("TimeToShowImage", &UI_ToAiTuPian::TimeToShowImage)
        .Field("ToSpeakPlayer", &UI_ToAiTuPian::ToSpeakPlayer)
        .Field("tmpLevesGoGuanka", &UI_ToAiTuPian::tmpLevesGoGuanka)
        .Field("tmpLevesGoDuiYingHuiFu", &UI_ToAiTuPian::tmpLevesGoDuiYingHuiFu)
        .Field("ToSpeakHands", &UI_ToAiTuPian::ToSpeakHands)
        .Field("tmpLeves", &UI_ToAiTuPian::tmpLeves)
        .Field("TimeCD", &UI_ToAiTuPian::TimeCD)
        .Field("TimeToShow", &UI_ToAiTuPian::TimeToShow)
        .Field("CanShowNext", &UI_ToAiTuPian::CanShowNext)
        .Field("n", &UI_ToAiTuPian::n);
}

void UI_ToAiTuPian::Start() {}
