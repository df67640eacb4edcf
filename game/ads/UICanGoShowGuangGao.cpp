#include "game/ads/UICanGoShowGuangGao.h"

#include <algorithm>

#include "engine/anim/Tweens.h"
#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Trace.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "game/core/TextSize.h"

UICanGoShowGuangGao* UICanGoShowGuangGao::ins = nullptr;

namespace {
constexpr float kTopY = 300.0f;
constexpr float kSlideSeconds = 0.5f;
constexpr Engine::Vector3 kRestPosition{0.0f, -200.0f, 0.0f};
// The size the hub gives the toast, and its widest at a larger text size (the canvas's 750 less
// two margins of 20).
constexpr Engine::Vector2 kSize{500.0f, 100.0f};
constexpr float kMaxWidth = 710.0f;
}  // namespace

void UICanGoShowGuangGao::Awake() {
    UImain::Awake();
    Engine::ClaimSingleInstance(ins, this);
    // The template's colours are the ones the toast shows in; at rest both are transparent.
    if (Engine::Text* text = TMpME.Get()) textColor_ = text->color();
    textColor_.a = 1;
    if (Engine::Image* pill = GetComponent<Engine::Image>()) pillColor_ = pill->color();
}

void UICanGoShowGuangGao::Start() {
    if (ins != this) return;
    SetShown(false);
}

void UICanGoShowGuangGao::SetShown(bool shown) {
    const auto clear = [](Engine::Color c) {
        c.a = 0;
        return c;
    };
    if (Engine::Text* text = TMpME.Get()) text->SetColor(shown ? textColor_ : clear(textColor_));
    if (Engine::Image* pill = GetComponent<Engine::Image>())
        pill->SetColor(shown ? pillColor_ : clear(pillColor_));
}

void UICanGoShowGuangGao::Update() {
    if (ins != this) return;
    if (Engine::Input::GetKeyDown(Engine::KeyCode::A)) CanGoShow();
}

void UICanGoShowGuangGao::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void UICanGoShowGuangGao::CanGoShow() {
    Engine::Trace::Emit("ad_toast", {{"op", "show"}});
    if (!TMpME)
        Engine::Log::Error("UICanGoShowGuangGao: the toast template has no text widget (TMpME)");
    // The pill grows with the text size, wider up to the screen's margins and taller so that the
    // line can wrap onto a second one at full size instead of being drawn smaller.
    const float factor = TextSize::Factor();
    rectTransform()->SetSizeDelta({std::min(kSize.x * factor, kMaxWidth), kSize.y * factor});
    SetShown(true);
    Engine::Tweens::LocalMoveY(rectTransform(), kTopY, kSlideSeconds)
        .OnComplete(Engine::Delegate<void()>::Bind(this, &UICanGoShowGuangGao::OnSlideDone));
}

void UICanGoShowGuangGao::OnSlideDone() {
    rectTransform()->SetAnchoredPosition3D(kRestPosition);
    SetShown(false);
}
