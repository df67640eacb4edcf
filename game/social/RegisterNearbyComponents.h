#pragma once
// Registers the nearby map, the place screen, the photo unlock panel and the album classes in the
// component registry.
void RegisterNearbyComponents();
