#include "engine/core/Object.h"

namespace Engine {
namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object()
    : control_(std::make_shared<ObjectControl>(ObjectControl{this})),
      instanceId_(g_nextInstanceId++) {}

Object::~Object() {
    control_->object = nullptr;
}

}  // namespace Engine
