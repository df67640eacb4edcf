#include "game/conversation/UI_ToPlayer.h"

void UI_ToPlayer::Reflect(Engine::TypeBuilder<UI_ToPlayer>& t) {
    t.Name("UI_ToPlayer")
        .Base<UImain>()
        .Field("ToPlayerHand", &UI_ToPlayer::ToPlayerHand)
        .Field("ToGoshow", &UI_ToPlayer::ToGoshow)
        .Field("ToSee", &UI_ToPlayer::ToSee)
        .Field("ToSpeakOne", &UI_ToPlayer::ToSpeakOne)
        .Field("tmpOneGoQingZhi", &UI_ToPlayer::tmpOneGoQingZhi)
        .Field("tmpOneGoQingZhi2", &UI_ToPlayer::tmpOneGoQingZhi2)
        .Field("ToSpeakHands", &UI_ToPlayer::ToSpeakHands)
        .Field("TimeCD", &UI_ToPlayer::TimeCD)
        .Field("TimeToShow", &UI_ToPlayer::TimeToShow)
        .Field("GonextAi", &UI_ToPlayer::GonextAi)
        .Field("GonextAix", &UI_ToPlayer::GonextAix)
        .Field("Gonextaixss", &UI_ToPlayer::Gonextaixss)
        .Field("tmpLEves", &UI_ToPlayer::tmpLEves)
        .Field("tmpCanDiss", &UI_ToPlayer::tmpCanDiss)
        .Field("n", &UI_ToPlayer::n);
}

void UI_ToPlayer::Start() {}
