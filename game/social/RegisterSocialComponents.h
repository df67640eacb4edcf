#pragma once
// Registers the hub and its list items in the component registry (and what they build on).
void RegisterSocialComponents();
