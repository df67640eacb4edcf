#include "game/conversation/UI_ToAiTuPianTe.h"

void UI_ToAiTuPianTe::Reflect(Engine::TypeBuilder<UI_ToAiTuPianTe>& t) {
    t.Name("UI_ToAiTuPianTe")
        .Base<UImain>()
        .Field("ToAIHand", &UI_ToAiTuPianTe::ToAIHand)
        .Field("ToShow", &UI_ToAiTuPianTe::ToShow)
        .Field("tmpCanGo", &UI_ToAiTuPianTe::tmpCanGo)
        .Field("tmpCnaSeeMeXinXi", &UI_ToAiTuPianTe::tmpCnaSeeMeXinXi)
        .Field("One", &UI_ToAiTuPianTe::One)
        .Field("tmpCanGoAddImageToGoDown", &UI_ToAiTuPianTe::tmpCanGoAddImageToGoDown)
        .Field("toBigTe", &UI_ToAiTuPianTe::toBigTe)
        .Field("TimeToShowImage", &UI_ToAiTuPianTe::TimeToShowImage)
        .Field("ToSpeakPlayer", &UI_ToAiTuPianTe::ToSpeakPlayer)
        .Field("tmpLevesGoGuanka", &UI_ToAiTuPianTe::tmpLevesGoGuanka)
        .Field("tmpLevesGoDuiYingHuiFu", &UI_ToAiTuPianTe::tmpLevesGoDuiYingHuiFu)
        .Field("ToSpeakHands", &UI_ToAiTuPianTe::ToSpeakHands)
        .Field("tmpLeves", &UI_ToAiTuPianTe::tmpLeves)
        .Field("TimeCD", &UI_ToAiTuPianTe::TimeCD)
        .Field("TimeToShow", &UI_ToAiTuPianTe::TimeToShow)
        .Field("ImageID", &UI_ToAiTuPianTe::ImageID)
        .Field("CanShowNext", &UI_ToAiTuPianTe::CanShowNext)
        .Field("n", &UI_ToAiTuPianTe::n);
}

void UI_ToAiTuPianTe::Start() {}

void UI_ToAiTuPianTe::Update() {}
