#pragma once
// Configuration objects read from files, one instance per class, kept until removed or reloaded:
//
//   ConfigMgr configs(assets, {ConfigMgr::Preload<ShopCfg>()});
//   std::shared_ptr<ShopCfg> shop = configs.Get<ShopCfg>();        // loads it on first use
//   auto fresh = configs.Get<ShopCfg>(true);                        // reads the file again
//
// A class names its file with a CfgAttribute (CfgAttribute.h); the file's ending chooses the
// reader: ".xml" XmlTool, ".json" the JSON field reader, ".asset" a data record (the JSON record
// file of that name, through the asset loader); any other ending gives a default-constructed
// object. The object's Init(), when it has one, runs after it is read (a private Init needs
// `friend class ConfigMgr`).
//
// A class without CfgAttribute, a missing file or one that does not read is one log line and a
// null entry: Get returns null until a reload reads it. The loader's handles are released once
// each file is read (the preloads' together, after the last preload).
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "OrinBasic/Common/CfgAttribute.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Reflection.h"

namespace OrinBasic::Common {

class ConfigMgr {
public:
    static constexpr const char* TYPE_XML = ".xml";
    static constexpr const char* TYPE_JSON = ".json";
    static constexpr const char* TYPE_ASSET = ".asset";

    using PreloadFun = void (*)(ConfigMgr&);
    template <class T>
    static PreloadFun Preload() {
        return [](ConfigMgr& mgr) { mgr.LoadCfg<T>(); };
    }

    // `a` must outlive the manager.
    ConfigMgr(Engine::AssetLoader& a, const std::vector<PreloadFun>& preloads);

    template <class T>
    std::shared_ptr<T> Get(bool reload = false) {
        auto it = cfgDic.find(typeid(T));
        if (it == cfgDic.end() || reload) {
            LoadCfg<T>();
            it = cfgDic.find(typeid(T));
        }
        return it == cfgDic.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }
    template <class T>
    void Remove() {
        cfgDic.erase(typeid(T));
    }

    // Handles loaded and not yet released (0 between loads).
    size_t heldHandles() const { return resQeuue.size(); }

private:
    template <class T>
    void LoadCfg() {
        if constexpr (HasCfgAttribute<T>) {
            cfgDic[typeid(T)] = LoadRes<T>(CfgAttribute(T::Cfg(std::type_identity<T>{})).path);
        } else {
            NoCfgAttribute(Engine::TypeOf<T>().name);
            cfgDic[typeid(T)] = nullptr;
        }
    }

    template <class T>
    std::shared_ptr<T> LoadRes(const std::string& path) {
        auto object = std::make_shared<T>();
        if (!Read(path, Engine::TypeOf<T>(), object.get())) object = nullptr;
        if (object) {
            if constexpr (requires(T & t) { t.Init(); }) object->Init();
        }
        if (__openrelease) ClearCacheRes();
        return object;
    }

    // Reads the file at `path` into `object` by its ending; false (logged) when it cannot.
    bool Read(const std::string& path, const Engine::TypeInfo& type, void* object);
    // The text of the asset at `loadPath`, its handle queued; null (logged by the loader) when
    // there is none.
    std::shared_ptr<const std::string> LoadText(const std::string& loadPath);
    static void NoCfgAttribute(const std::string& className);
    void ClearCacheRes();

    Engine::AssetLoader& m_assets;
    std::map<std::type_index, std::shared_ptr<void>> cfgDic;
    std::deque<std::shared_ptr<Engine::AssetHandle>> resQeuue;
    bool __openrelease = true;
};

}  // namespace OrinBasic::Common
