#pragma once
// Registers the energy panel, the chapter end panel, the chapter title card, the close button
// behaviour and the profile card in the component registry (and what they build on).
void RegisterPanelsComponents();
