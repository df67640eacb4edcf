/*
 * Registers the UI components first, then adds VideoAdOverlay under the type name given as text.
 */
#include "engine/ads/AdComponents.h"

#include "engine/ads/VideoAdOverlay.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"

namespace Engine {

void RegisterAdComponents() {
    RegisterUiComponents();
    ComponentRegistry::Register<VideoAdOverlay>("VideoAdOverlay");
}

}  // namespace Engine
