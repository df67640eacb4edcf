#pragma once
// Registers the ad module's components (and the UI widgets its templates use) with the template
// component registry. The network calls it before it opens its overlay; safe to call more than
// once.
namespace Engine {

void RegisterAdComponents();

}  // namespace Engine
