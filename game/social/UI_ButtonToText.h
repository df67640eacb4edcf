#pragma once
// For images that act as buttons: when it starts it takes the image on its own object and lets
// taps on pixels less than half opaque pass through (alpha hit-test threshold 0.5).
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "game/core/UImain.h"

class UI_ButtonToText : public UImain {
public:
    UI_ButtonToText() = default;
    std::string_view TypeName() const override { return "UI_ButtonToText"; }

    Engine::Ref<Engine::Image> tmpCamPlayer;

    static void Reflect(Engine::TypeBuilder<UI_ButtonToText>& t) {
        t.Name("UI_ButtonToText").Base<UImain>();
    }

protected:
    void Start() override;
};
