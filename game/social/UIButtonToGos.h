#pragma once
// A friend in the hub's friends list (template Define::UIMainButton2): avatar and name; tapping
// the avatar opens the character's profile card (both ids the character, type 2).
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UImain.h"

class ceshisMain;
struct PlayerNumberConfig;

class UIButtonToGos : public UImain {
public:
    UIButtonToGos() = default;
    std::string_view TypeName() const override { return "UIButtonToGos"; }

    // ---- Fields, in declaration order ----
    Engine::Ref<Engine::Image> Hand;    // avatar
    Engine::Ref<Engine::Button> Hands;  // avatar button
    Engine::Ref<Engine::Text> Name;
    const PlayerNumberConfig* MyDate = nullptr;  // the script
    Engine::Ref<ceshisMain> tmpME;               // the hub

    // The avatar button: the profile card of this character.
    void ShowProfile();

    static void Reflect(Engine::TypeBuilder<UIButtonToGos>& t) {
        t.Name("UIButtonToGos")
            .Base<UImain>()
            .Field("Hand", &UIButtonToGos::Hand)
            .Field("Hands", &UIButtonToGos::Hands)
            .Field("Name", &UIButtonToGos::Name);
    }

protected:
    void Start() override;
};
