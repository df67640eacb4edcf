#pragma once
// A close button behaviour for a panel: on the panel's root object, with `tmpMe` its close
// button. A tap shrinks the panel to nothing over 0.35 seconds and then hides it. The panel's
// size is not restored; whoever shows the panel again sets it.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"

class CloseME : public Engine::Component {
public:
    Engine::Ref<Engine::Button> tmpMe;

    std::string_view TypeName() const override { return "CloseME"; }

    void CloseMe();

    static void Reflect(Engine::TypeBuilder<CloseME>& t) {
        t.Name("CloseME").Field("tmpMe", &CloseME::tmpMe);
    }

protected:
    void Start() override;

private:
    void Hide();
};
