/*
 * Puts the sample component on its own game object at wake-up, then in OnGUI handles one button
 * and two labels, keeping the press count in this component.
 */
#include "app/AnalyticsDemo.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/ui/ImmediateGui.h"

namespace OrinChat {

void AnalyticsDemo::Awake() {
    // The sample takes the dispatcher when it starts, as a game's component would.
    gameObject()->AddComponent<InformationCollection::Demo>();
    // The result is dropped: the call is there so that the world has its GUI service.
    gameObject()->world()->Service<Engine::ImmediateGui>();
}

void AnalyticsDemo::OnGUI(const Engine::GuiEvent& event) {
    auto* demo = GetComponent<InformationCollection::Demo>();
    if (!demo) return;
    Engine::GuiLayout gui(*this, event);
    if (gui.Button("SendEvent")) {
        demo->SendEvent();
        // Counts presses, not deliveries. Raised before the log line and the label, so the first
        // press shows 1 in both.
        ++sent_;
        Engine::Log::Info("demo analytics: the sample's calls sent (" + std::to_string(sent_) +
                          ")");
    }
    // Looked up on each pass; empty for an in-memory save unless the settings name a file.
    const std::string file =
        gameObject()->world()->Service<Engine::Settings>().GetString("analytics.file", "");
    gui.Label("sent " + std::to_string(sent_) + " times");
    gui.Label(file.empty() ? "no analytics file (--set analytics.file=PATH)" : "to " + file);
}

}  // namespace OrinChat
