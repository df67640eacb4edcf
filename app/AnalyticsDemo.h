#pragma once
// `orin-chat demo analytics`: the analytics dispatcher's sample component Demo on one screen. Its
// button sends Demo's calls (a named event, a named value, a purchase, an event with
// parameters, and one name to two service sets); the screen says which file the events went to.
#include <string_view>

#include "InformationCollection/Demo.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/EventInterfaces.h"

namespace OrinChat {

class AnalyticsDemo final : public Engine::Component, public Engine::IGuiEventHandler {
public:
    std::string_view TypeName() const override { return "AnalyticsDemo"; }
    static void Reflect(Engine::TypeBuilder<AnalyticsDemo>& t) { t.Name("AnalyticsDemo"); }

    void OnGUI(const Engine::GuiEvent& event) override;

protected:
    void Awake() override;

private:
    int sent_ = 0;
};

}  // namespace OrinChat
