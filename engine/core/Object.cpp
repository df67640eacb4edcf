/*
 * Ids come from a plain counter with no locking, and destruction clears the shared block so that
 * surviving handles read null.
 */
#include "engine/core/Object.h"

namespace Engine {
namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : instanceId_(g_nextInstanceId++) {}

Object::~Object() {
    if (control_) control_->object = nullptr;
}

const std::shared_ptr<ObjectControl>& Object::Control() const {
    if (!control_)
        control_ = std::make_shared<ObjectControl>(ObjectControl{const_cast<Object*>(this)});
    return control_;
}

}  // namespace Engine
