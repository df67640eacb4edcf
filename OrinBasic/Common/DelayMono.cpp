#include "OrinBasic/Common/DelayMono.h"

#include "OrinBasic/Common/Delay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace OrinBasic::Common {

void DelayMono::Update() {
    if (auto* delay = gameObject()->world()->FindService<Delay>())
        delay->Advance(Engine::Time::deltaTime());
}

void DelayMono::OnDestroy() {
    // A later cell of this world creates a new driver.
    if (auto* delay = gameObject()->world()->FindService<Delay>()) delay->_inited = false;
}

}  // namespace OrinBasic::Common
