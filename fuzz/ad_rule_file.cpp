// Fuzzes the ad rule center's rule file: the text a download address or the local resource hands
// over, parsed and put in force twice (the second replaces the first, reusing units by their
// unit id), then every rule it names loaded, played and closed. The units are those of the
// simulated ad network, which reads its unit list from the shipped content.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "OrinBasic/AD/ADCenter.h"
#include "OrinBasic/AD/Simulated/SimulatedAdUnits.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using OrinBasic::AD::ADCenter;
using OrinBasic::AD::ADCenterConfig;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        Engine::Log::SetStderrEnabled(false);
        OrinBasic::AD::RegisterSimulatedAdNetwork();
        return true;
    }();
    (void)registered;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<ADCenterConfig> cfg = ADCenter::ParseConfig(text, "fuzz input");
    if (!cfg) return 0;
    Engine::World world;
    ADCenter center({}, [](const std::string&, int) {});
    center.LoadCfg(*cfg);
    center.LoadCfg(*cfg);
    for (const ADCenterConfig::RuleInfoItem& rule : cfg->RuleInfo) {
        center.Load(rule.Id);
        center.Play(rule.Id);
        center.Close(rule.Id);
    }
    world.Advance(1);
    center.OnUpdate();
    center.Clear();
    return 0;
}
