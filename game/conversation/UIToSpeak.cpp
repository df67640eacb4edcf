#include "game/conversation/UIToSpeak.h"

void UIToSpeak::Reflect(Engine::TypeBuilder<UIToSpeak>& t) {
    t.Name("UIToSpeak")
        .Base<UImain>()
        .Field("Hand", &UIToSpeak::Hand)
        .Field("tmpSpeak", &UIToSpeak::tmpSpeak)
        .Field("TmpCanGo", &UIToSpeak::TmpCanGo)
        .Field("OneID", &UIToSpeak::OneID)
        .Field("TwoID", &UIToSpeak::TwoID);
}

UIToSpeak* UIToSpeak::ins = nullptr;

void UIToSpeak::Awake() {
    UImain::Awake();
    ins = this;
}
void UIToSpeak::Start() {}
void UIToSpeak::OnDestroy() {
    if (ins == this) ins = nullptr;
}
