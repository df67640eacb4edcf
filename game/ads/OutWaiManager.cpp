#include "game/ads/OutWaiManager.h"

#include "engine/core/Trace.h"

OutWaiManager* OutWaiManager::ins = nullptr;

void OutWaiManager::Awake() { ins = this; }

void OutWaiManager::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void OutWaiManager::CanGoAddDaDian(const std::string& one, const std::string& Two) {
    Engine::Trace::Emit("track", {{"event", one}, {"data", Two}});
}
