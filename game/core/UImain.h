#pragma once
// The base of every screen and bubble of the game: a UI-manager screen that knows the game's
// root object. `gameMain` is set when the screen is created (Awake); through it a screen reads
// the tuning records (`gameMain->tmpME`, `gameMain->tmpMETime`), the loaded records and the
// services. A derived class that overrides Awake calls UImain::Awake first.
#include "OrinBasic/UI/UIBase.h"
#include "engine/core/Reflection.h"

class GameMain;

class UImain : public OrinBasic::UI::UIBase {
public:
    UImain() = default;
    std::string_view TypeName() const override { return "UImain"; }

    // The bootstrap instance; null when the screen was created without one running.
    GameMain* gameMain = nullptr;

    static void Reflect(Engine::TypeBuilder<UImain>& t) {
        t.Name("UImain").Base<OrinBasic::UI::UIBase>();
    }

protected:
    void Awake() override;
};
