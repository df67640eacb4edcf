#pragma once
// What `orin-chat demo fsm` shows of its FSMDemo (on the same object): the current state's name
// in a label, refreshed every frame, so that a player or a screenshot sees the space key work.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"

namespace OrinChat {

class FsmDemoView final : public Engine::Component {
public:
    std::string_view TypeName() const override { return "FsmDemoView"; }

    Engine::Ref<Engine::Text> label;

    static void Reflect(Engine::TypeBuilder<FsmDemoView>& t) {
        t.Name("FsmDemoView").Field("label", &FsmDemoView::label);
    }

protected:
    void Update() override;
};

}  // namespace OrinChat
