#pragma once
// A native advert drawn into a screen node of the game's; it rotates like a banner.
#include "OrinBasic/AD/ADBanner.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
}

namespace OrinBasic::AD {

class ADNative : public ADBanner {
public:
    Engine::Ref<Engine::GameObject> windowParent;
};

}  // namespace OrinBasic::AD
