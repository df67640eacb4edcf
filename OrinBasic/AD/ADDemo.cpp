/*
 * Drives an ADCenter by hand from immediate-mode buttons. Each button acts on the state number
 * kept per rule in stateDic; clicks move it to 2 or 0, and the center's load answers move it to 1
 * or 0. The center must be updated every frame in between.
 */
#include "OrinBasic/AD/ADDemo.h"

#include "OrinBasic/XDebug/XDebug.h"
#include "engine/ui/ImmediateGui.h"

namespace OrinBasic::AD {

void ADDemo::Awake() {
    adCenter = std::make_unique<ADCenter>(std::vector<std::string>{}, nullptr);
    adCenter->InitLocalConfig();
    adCenter->OnLoadResult.Add([this](int id, const std::string& error) {
        XDebug::LogError("OnLoadResult:" + std::to_string(id) + "|" + error);
        stateDic[id] = error.empty() ? 1 : 0;
    });
    adCenter->OnResult.Add([](int id, const std::string& error) {
        XDebug::LogError("OnPlayResult:" + std::to_string(id) + "|" + error);
    });
    // The rules are read only after InitLocalConfig, and every one starts as not loaded.
    for (const auto& rule : adCenter->rules)
        stateDic[rule->Id] = 0;
    // The buttons are drawn from the GUI pass, which runs while the world has its immediate GUI.
    gameObject()->world()->Service<Engine::ImmediateGui>();
}

void ADDemo::Update() {
    if (adCenter) adCenter->OnUpdate();
}

void ADDemo::OnDestroy() {
    adCenter.reset();
}

void ADDemo::OnGUI(const Engine::GuiEvent& event) {
    if (!adCenter || !adCenter->m_cfg) return;
    Engine::GuiLayout gui(*this, event);
    for (auto& [id, state] : stateDic) {
        gui.Space(30);
        const std::string number = std::to_string(id);
        if (state == 0) {
            if (gui.Button("Load:" + number)) {
                // The state is set before the call, so an answer that arrives during Load is not
                // overwritten with 2.
                state = 2;
                adCenter->Load(id);
            }
        } else if (state == 2) {
            if (gui.Button("Loading:" + number)) adCenter->Load(id);
        } else if (gui.Button("Play:" + number)) {
            adCenter->Play(id);
            // Back to 0 whatever the play reports, so the rule must be loaded again.
            state = 0;
        }
    }
}

}  // namespace OrinBasic::AD
