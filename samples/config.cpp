// Configuration objects read from files by their class, and an asset cache that preloads a list
// of entries one after the other.
#include <iostream>
#include <memory>

#include "OrinBasic/Common/CacheAsset.h"
#include "OrinBasic/Common/CacheCenter.h"
#include "OrinBasic/Common/CacheWait.h"
#include "OrinBasic/Common/ConfigMgr.h"
#include "OrinBasic/Common/XmlTool.h"
#include "OrinBasic/Common/XmlToolExample/TalentCfg.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/World.h"

using namespace OrinBasic::Common;
using XmlToolExample::TalentCfg;

int main() {
    Engine::World world;
    Engine::AssetLoader assets;

    // The file named by TalentCfg's CfgAttribute, read once and kept.
    ConfigMgr configs(assets, {});
    std::shared_ptr<TalentCfg> talents = configs.Get<TalentCfg>();
    if (!talents) return 1;
    for (const auto& talent : talents->RoleTalent)
        std::cout << "talent " << talent.Kind << ": " << talent.skillName << "\n";
    for (const auto& skill : talents->Random)
        std::cout << "random skill " << skill.name << " (grade " << skill.grade << ")\n";

    // Any reflected object as XML, and back.
    std::cout << XmlTool::SaveToXml(&talents->Random[0], "RandomSkill").value_or("");

    CacheCenter cache;
    cache.AddReadyCache(std::make_shared<CacheAsset>(
        "talents", "Assets/OrinBasic/ConfigTools/TalentConfig.xml", assets));
    cache.AddReadyCache(std::make_shared<CacheWait>("settle", 2));
    bool loaded = false;
    cache.OnCacheDownOver += [](CacheBase& entry) { std::cout << "cached " << entry.Key << "\n"; };
    cache.OnDownOver += [&loaded] { loaded = true; };
    cache.StartDown();
    while (!loaded) {
        world.Step();
        cache.OnUpdate();  // the owner polls once per frame
    }
    cache.Clear();
    std::cout << "handles left open: " << assets.openHandles() << "\n";
    return assets.openHandles() == 0 ? 0 : 1;
}
