/*
 * Adds the marker component at most once per object, and only while InEditor is set.
 */
#include "OrinBasic/Common/FixShader.h"

#include "engine/core/GameObject.h"

namespace OrinBasic::Common {

void FixShader::Register(Engine::GameObject* go) {
    if (!InEditor || !go || go->GetComponent<FixShader>()) return;
    go->AddComponent<FixShader>();
}

}  // namespace OrinBasic::Common
