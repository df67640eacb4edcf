#pragma once
// Whether the application is paused (its window minimised, hidden or out of focus, or the
// process suspended from the terminal), for one world (`world.Service<ApplicationPause>()`).
// A change is told to every component of the scene that implements IApplicationPauseHandler, in
// tree order; telling the state it already has does nothing, so a minimise that also takes the
// focus gives one notice. The world's clock is not touched: game time runs on while paused.
#include "engine/core/World.h"

namespace Engine {

class IApplicationPauseHandler {
public:
    virtual void OnApplicationPause(bool pauseStatus) = 0;

protected:
    ~IApplicationPauseHandler() = default;
};

class ApplicationPause final : public WorldService {
public:
    explicit ApplicationPause(World& world) : world_(world) {}

    bool paused() const { return paused_; }
    void Set(bool paused);

private:
    World& world_;
    bool paused_ = false;
};

}  // namespace Engine
