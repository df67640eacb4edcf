/*
 * Shows and hides a toast by changing its text colour and sliding its transform, without
 * deactivating the object. CanGoShow starts the slide and OnSlideDone, bound as its completion,
 * restores the resting state. The static pointer marks the one active toast, and the lifecycle
 * methods test it so that a refused duplicate stays idle.
 */
#include "game/ads/UICanGoShowGuangGao.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Trace.h"
#include "engine/ui/Input.h"

UICanGoShowGuangGao* UICanGoShowGuangGao::ins = nullptr;

namespace {
constexpr float kTopY = 300.0f;
constexpr float kSlideSeconds = 0.5f;
constexpr Engine::Vector3 kRestPosition{0.0f, -200.0f, 0.0f};
}  // namespace

void UICanGoShowGuangGao::Awake() {
    UImain::Awake();
    Engine::ClaimSingleInstance(ins, this);
}

void UICanGoShowGuangGao::Start() {
    if (ins != this) return;
    // Hidden by transparency until the first CanGoShow.
    if (Engine::Text* text = TMpME.Get()) text->SetColor(Engine::Color::Clear());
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
    Engine::Text* text = TMpME.Get();
    // A missing text widget is logged, but the slide still runs and OnSlideDone copes with the
    // same gap.
    if (!text) {
        Engine::Log::Error("UICanGoShowGuangGao: the toast template has no text widget (TMpME)");
    } else {
        text->SetColor(Engine::Color::Black());
    }
    Engine::Tweens::LocalMoveY(rectTransform(), kTopY, kSlideSeconds)
        .OnComplete(Engine::Delegate<void()>::Bind(this, &UICanGoShowGuangGao::OnSlideDone));
}

void UICanGoShowGuangGao::OnSlideDone() {
    // Back to the resting place, so the next slide starts from the bottom again.
    rectTransform()->SetAnchoredPosition3D(kRestPosition);
    if (Engine::Text* text = TMpME.Get()) text->SetColor(Engine::Color::Clear());
}
