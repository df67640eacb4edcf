#include "OrinBasic/Common/ConfigMgr.h"

#include "OrinBasic/Common/XmlTool.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"

namespace OrinBasic::Common {

namespace {

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

void Failed(const std::string& path, const std::string& why) {
    Engine::Log::Error("ConfigMgr: '" + path + "' " + why + "; its configuration is left empty");
}

}  // namespace

ConfigMgr::ConfigMgr(Engine::AssetLoader& a, const std::vector<PreloadFun>& preloads)
    : m_assets(a) {
    __openrelease = false;
    for (PreloadFun preload : preloads)
        preload(*this);
    ClearCacheRes();
    __openrelease = true;
}

void ConfigMgr::NoCfgAttribute(const std::string& className) {
    Engine::Log::Error(className + " no CfgAttribute");
}

std::shared_ptr<const std::string> ConfigMgr::LoadText(const std::string& loadPath) {
    std::shared_ptr<Engine::AssetHandle> handle = m_assets.LoadSync(loadPath);
    resQeuue.push_back(handle);
    // A missing file was logged by the loader, with its name.
    return handle->text();
}

bool ConfigMgr::Read(const std::string& path, const Engine::TypeInfo& type, void* object) {
    if (EndsWith(path, TYPE_XML)) {
        auto text = LoadText(path);
        if (!text) return false;
        std::vector<std::string> errors;
        if (XmlTool::LoadFromXml(*text, type, object, errors)) return true;
        Failed(path, "does not read: " + errors.front());
        return false;
    }
    const bool json = EndsWith(path, TYPE_JSON);
    if (json || EndsWith(path, TYPE_ASSET)) {
        // A data asset is the JSON record of its name.
        const std::string loadPath =
            json ? path
                 : path.substr(0, path.size() - std::string_view(TYPE_ASSET).size()) + ".json";
        auto text = LoadText(loadPath);
        if (!text) return false;
        nlohmann::json value = nlohmann::json::parse(*text, nullptr, false, true);
        if (value.is_discarded()) {
            Failed(path, "is not JSON");
            return false;
        }
        Engine::JsonReadContext context;
        if (Engine::ReadJson(type, object, value, context)) return true;
        Failed(path, "does not read: " + (context.errors.empty() ? std::string("unreadable")
                                                                 : context.errors.front()));
        return false;
    }
    return true;
}

void ConfigMgr::ClearCacheRes() {
    while (!resQeuue.empty()) {
        m_assets.Unload(resQeuue.front());
        resQeuue.pop_front();
    }
}

}  // namespace OrinBasic::Common
