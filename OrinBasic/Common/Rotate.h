#pragma once
// Spins its object about its up axis at 100 degrees per second of game time, from the turn the
// object had when the component started.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace OrinBasic::Common {

class Rotate : public Engine::Component {
public:
    Rotate() = default;
    std::string_view TypeName() const override { return "Rotate"; }

    static constexpr float kDegreesPerSecond = 100;

    // The Euler angles in degrees applied every frame.
    Engine::Vector3 angle;

    static void Reflect(Engine::TypeBuilder<Rotate>& t) { t.Name("Rotate"); }

protected:
    void Start() override;
    void Update() override;
};

}  // namespace OrinBasic::Common
