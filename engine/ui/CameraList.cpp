/*
 * Holds unowned camera pointers, which Camera adds when enabled and removes when disabled.
 */
#include "engine/ui/CameraList.h"

#include <algorithm>

#include "engine/ui/Camera.h"

namespace Engine {

void CameraList::Add(Camera* camera) {
    // A repeated add keeps the camera's earlier place, which decides the fallback in Main().
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end())
        cameras_.push_back(camera);
}

void CameraList::Remove(Camera* camera) {
    std::erase(cameras_, camera);
}

Camera* CameraList::Main() const {
    for (Camera* c : cameras_)
        if (c->gameObject()->tag() == "MainCamera") return c;
    return cameras_.empty() ? nullptr : cameras_.front();
}

}  // namespace Engine
