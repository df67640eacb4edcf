// XmlTool reading untrusted text into the sample configuration, and writing back what it read.
// Whatever the bytes, reading ends, reports errors instead of throwing, and a text it read
// writes out and reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "OrinBasic/Common/XmlTool.h"
#include "OrinBasic/Common/XmlToolExample/TalentCfg.h"
#include "engine/core/Log.h"

using OrinBasic::Common::XmlTool;
using OrinBasic::Common::XmlToolExample::TalentCfg;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine::Log::SetStderrEnabled(false);
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    TalentCfg cfg;
    std::vector<std::string> errors;
    if (!XmlTool::LoadFromXml(xml, Engine::TypeOf<TalentCfg>(), &cfg, errors)) return 0;
    const std::string written =
        XmlTool::SaveToXml(Engine::TypeOf<TalentCfg>(), &cfg, "TalentConfig");
    TalentCfg again;
    errors.clear();
    if (!XmlTool::LoadFromXml(written, Engine::TypeOf<TalentCfg>(), &again, errors)) std::abort();
    if (XmlTool::SaveToXml(Engine::TypeOf<TalentCfg>(), &again, "TalentConfig") != written)
        std::abort();
    return 0;
}
