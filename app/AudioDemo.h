#pragma once
// `orin-chat demo audio`: the audio manager on one screen. Buttons play the interface sounds as
// effects (each press takes an idle channel or a new one), loop one as background music and fade
// it out, halve or restore the effects' volume and give idle channels back; the last line shows
// how many channels and clips the manager holds. In a window the sound card plays them; headless
// they play on the silent device, with the same timing.
#include <string>
#include <string_view>

#include "OrinBasic/Common/AudioMgr.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/EventInterfaces.h"

namespace OrinChat {

class AudioDemo final : public Engine::Component, public Engine::IGuiEventHandler {
public:
    std::string_view TypeName() const override { return "AudioDemo"; }
    static void Reflect(Engine::TypeBuilder<AudioDemo>& t) { t.Name("AudioDemo"); }

    void OnGUI(const Engine::GuiEvent& event) override;

protected:
    void Awake() override;

private:
    Engine::Ref<OrinBasic::Common::AudioMgr> audio_;
    bool halved_ = false;
};

}  // namespace OrinChat
