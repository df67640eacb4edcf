#pragma once
// The game's ad gateway: one instance for the whole run, on an object that exists from start-up.
// Screens ask it for rewarded and full-screen videos; screens and the save store report tracking
// events through its hook.
#include <string>

#include "engine/core/Component.h"

class OutWaiManager : public Engine::Component {
public:
    static OutWaiManager* ins;

    std::string_view TypeName() const override { return "OutWaiManager"; }

    // Tracking hook: `one` is an event name, `Two` a JSON-like fragment. It reaches no outside
    // service; the automation trace records it as a "track" line.
    void CanGoAddDaDian(const std::string& one, const std::string& Two);

protected:
    void Awake() override;
    void OnDestroy() override;
};
