#include "tests/engine/assets/TestComponents.h"

#include "engine/assets/ComponentRegistry.h"

namespace AssetsTest {

std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// In an executable's own sources a namespace-scope registration always runs.
static const Engine::ComponentRegistration<Marker> markerRegistration("Marker");

void RegisterTestComponents() {
    Engine::ComponentRegistry::Register<Label>("Label");
    Engine::ComponentRegistry::Register<Badge>("Badge");
    Engine::ComponentRegistry::Register<Panel>("Panel");
}

}  // namespace AssetsTest
