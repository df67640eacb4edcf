#pragma once
// Rolls a number widget from one value to another over `time` seconds of game time:
//   gun->SetData(0, 100, 2);   // shows 0
//   gun->GunDong();            // one second later it shows 50, after two 100
// A roll of no time (or a negative one) ends at once on the end value.
#include <cstdint>

#include "OrinBasic/UI/UINumBase.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace OrinBasic::UI {

class UINumGun : public Engine::Component {
public:
    UINumGun() = default;
    std::string_view TypeName() const override { return "UINumGun"; }

    Engine::Ref<UINumBase> num;
    float time = 1;
    int32_t startValue = 0;
    int32_t endValue = 0;
    float endTime = 0;
    bool open = false;

    // Stores the two values, replaces `time` unless it is -1, and shows `start` at once.
    void SetData(int32_t start, int32_t end, float time = -1);
    // Starts rolling from the start value.
    void GunDong();

    static void Reflect(Engine::TypeBuilder<UINumGun>& t) {
        t.Name("UINumGun").Field("num", &UINumGun::num).Field("time", &UINumGun::time);
    }

protected:
    void Update() override;

private:
    void Show(double fraction);
};

}  // namespace OrinBasic::UI
