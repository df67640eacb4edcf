#pragma once
// The ad toast: one line of text telling the player that no video is ready yet. The hub opens it
// once, through the UI manager, from Define::UICanGoShowText on the BannerUI layer, with size
// (500, 100) at anchored position (0, -200). The text lies on a pill (the toast's own image) so
// that it reads over any screen. It rests there with text and pill transparent; CanGoShow shows
// both in the template's colours (the text opaque) and slides the toast up to y = 300 in 0.5 s,
// then snaps it back to (0, -200, 0) and makes both transparent again. A call while a slide still
// runs starts another slide from where the toast is; the earlier one keeps running and its
// completion snaps the toast back. Key A plays the toast too.
#include <string_view>

#include "OrinBasic/UI/UIType.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "game/core/UImain.h"

class UICanGoShowGuangGao : public UImain {
public:
    // The toast in the scene, claimed when it is created and cleared when it is destroyed; a
    // second toast is refused with one log line and does nothing (Engine::ClaimSingleInstance).
    static UICanGoShowGuangGao* ins;

    // The toast's text widget.
    Engine::Ref<Engine::Text> TMpME;

    std::string_view TypeName() const override { return "UICanGoShowGuangGao"; }
    ::OrinBasic::UI::UIType UIType() const override { return ::OrinBasic::UI::UIType::BannerUI; }

    // Plays the toast once.
    void CanGoShow();

    static void Reflect(Engine::TypeBuilder<UICanGoShowGuangGao>& t) {
        t.Name("UICanGoShowGuangGao").Base<UImain>().Field("TMpME", &UICanGoShowGuangGao::TMpME);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnSlideDone();
    // Text and pill in their shown colours, or transparent.
    void SetShown(bool shown);

    Engine::Color textColor_ = Engine::Color::White();
    Engine::Color pillColor_ = Engine::Color::Black();
};
