#pragma once
// A test screen for the ad rule center: a center with no download addresses on the local rule
// file, and for every rule one immediate-mode button that loads it ("Load:" + number), shows that
// it is loading ("Loading:" + number, which loads again) and plays it once loaded ("Play:" +
// number). Load and play answers go to the debug log at error level.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "OrinBasic/AD/ADCenter.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/EventInterfaces.h"

namespace OrinBasic::AD {

class ADDemo : public Engine::Component, public Engine::IGuiEventHandler {
public:
    std::string_view TypeName() const override { return "ADDemo"; }
    static void Reflect(Engine::TypeBuilder<ADDemo>& t) { t.Name("ADDemo"); }

    std::unique_ptr<ADCenter> adCenter;
    std::map<int, int> stateDic;  // rule number -> 0 not loaded, 2 loading, 1 loaded

    void OnGUI(const Engine::GuiEvent& event) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace OrinBasic::AD
