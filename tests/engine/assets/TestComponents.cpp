/*
 * Keeps the log that the test components write to and registers them by name: Marker during static
 * initialisation, Opener, Label, Badge and Panel when RegisterTestComponents runs.
 */
#include "tests/engine/assets/TestComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Templates.h"

namespace AssetsTest {

std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// In an executable's own sources a namespace-scope registration always runs.
static const Engine::ComponentRegistration<Marker> markerRegistration("Marker");

void Opener::Awake() {
    // Logged before instantiating, so this entry precedes those of the components the template
    // wakes.
    Events().push_back("Awake " + gameObject()->name() + " opens " + open);
    if (!open.empty()) Engine::Templates::Instantiate(open);
}

void RegisterTestComponents() {
    Engine::ComponentRegistry::Register<Opener>("Opener");
    Engine::ComponentRegistry::Register<Label>("Label");
    Engine::ComponentRegistry::Register<Badge>("Badge");
    Engine::ComponentRegistry::Register<Panel>("Panel");
}

}  // namespace AssetsTest
