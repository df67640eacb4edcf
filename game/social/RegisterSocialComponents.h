#pragma once
// Registers the social screens in the component registry: the hub and its list items, the panels
// over the conversations, the profile card, the nearby map and the album (and what they build on).
void RegisterSocialComponents();
