/*
 * Adds speed times frame time to a kept angle: a 0.02-second frame turns y by 2 degrees.
 */
#include "OrinBasic/Common/Rotate.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"

namespace OrinBasic::Common {

void Rotate::Start() {
    angle = rectTransform()->localEulerAngles();
}

void Rotate::Update() {
    angle.y += kDegreesPerSecond * Engine::Time::deltaTime();
    rectTransform()->SetLocalEulerAngles(angle);
}

}  // namespace OrinBasic::Common
