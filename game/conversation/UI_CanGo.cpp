#include "game/conversation/UI_CanGo.h"

void UI_CanGo::Reflect(Engine::TypeBuilder<UI_CanGo>& t) {
    t.Name("UI_CanGo")
        .Base<UImain>()
        .Field("TextTeShu", &UI_CanGo::TextTeShu)
        .Field("TextTeShu2", &UI_CanGo::TextTeShu2)
        .Field("OneTeShu", &UI_CanGo::OneTeShu)
        .Field("TwoTeShu2", &UI_CanGo::TwoTeShu2)
        .Field("One", &UI_CanGo::One)
        .Field("Two", &UI_CanGo::Two)
        .Field("Tohuizhi", &UI_CanGo::Tohuizhi)
        .Field("TwoTohuizhi", &UI_CanGo::TwoTohuizhi)
        .Field("OneBToAddPlayer", &UI_CanGo::OneBToAddPlayer)
        .Field("TwoBToAddPlayer", &UI_CanGo::TwoBToAddPlayer)
        .Field("OneBhuizhi", &UI_CanGo::OneBhuizhi)
        .Field("TwoBhuizhi", &UI_CanGo::TwoBhuizhi)
        .Field("OneB", &UI_CanGo::OneB)
        .Field("TwoB", &UI_CanGo::TwoB)
        .Field("OneBToTuPian", &UI_CanGo::OneBToTuPian)
        .Field("TwoBToTuPian", &UI_CanGo::TwoBToTuPian)
        .Field("TmpGoseeOne", &UI_CanGo::TmpGoseeOne)
        .Field("TmpGoseeTwo", &UI_CanGo::TmpGoseeTwo)
        .Field("TmpGoseeOneToTuPian", &UI_CanGo::TmpGoseeOneToTuPian)
        .Field("TmpGoseeTwoToTuPian", &UI_CanGo::TmpGoseeTwoToTuPian)
        .Field("TmpGoseeOneToAddPlayer", &UI_CanGo::TmpGoseeOneToAddPlayer)
        .Field("TmpGoseeTwoToAddPlayer", &UI_CanGo::TmpGoseeTwoToAddPlayer)
        .Field("TmpGoseeOneTohuizhi", &UI_CanGo::TmpGoseeOneTohuizhi)
        .Field("TmpGoseeTwoTohuizhi", &UI_CanGo::TmpGoseeTwoTohuizhi)
        .Field("TMPGuangGoaImage", &UI_CanGo::TMPGuangGoaImage)
        .Field("CanGoShowMyImageToGuangGao", &UI_CanGo::CanGoShowMyImageToGuangGao)
        .Field("tmpLevesGoGuanka", &UI_CanGo::tmpLevesGoGuanka)
        .Field("tmpLeves", &UI_CanGo::tmpLeves)
        .Field("tmpLevesGoDuiYingHuiFu", &UI_CanGo::tmpLevesGoDuiYingHuiFu)
        .Field("tmpOneV2", &UI_CanGo::tmpOneV2)
        .Field("tmpTwoV2", &UI_CanGo::tmpTwoV2)
        .Field("Onesss", &UI_CanGo::Onesss)
        .Field("Twosss", &UI_CanGo::Twosss)
        .Field("PlayerID", &UI_CanGo::PlayerID)
        .Field("PlayerKeyToleve", &UI_CanGo::PlayerKeyToleve)
        .Field("PlayerLeveNumber", &UI_CanGo::PlayerLeveNumber)
        .Field("PlayerSpeakNumber", &UI_CanGo::PlayerSpeakNumber)
        .Field("ImageID", &UI_CanGo::ImageID)
        .Field("tmpQs", &UI_CanGo::tmpQs);
}

void UI_CanGo::Awake() {
    UImain::Awake();
}
void UI_CanGo::Update() {}
