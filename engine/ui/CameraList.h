#pragma once
// The enabled cameras of one world (`world.Service<CameraList>()`), in the order they were
// enabled, so that finding the main camera walks the cameras and not the scene.
#include <vector>

#include "engine/core/World.h"

namespace Engine {

class Camera;

class CameraList final : public WorldService {
public:
    explicit CameraList(World&) {}

    void Add(Camera* camera);
    void Remove(Camera* camera);
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // The camera tagged "MainCamera", else the first enabled one; null without any.
    Camera* Main() const;

private:
    std::vector<Camera*> cameras_;
};

}  // namespace Engine
