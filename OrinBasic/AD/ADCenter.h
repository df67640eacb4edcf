#pragma once
// The rule-driven advert service. A rule file (ADCenterConfig) lists advert units of several ad
// networks and groups them into numbered rules; a caller loads and plays a rule by number, the
// center takes whichever unit of the rule loaded first, keeps the rule's cooldown and reports
// by rule number through OnLoadResult and OnResult. The rule file comes from the download
// addresses, tried in order (GET, 10 s each), or else from the text resource "ADRuleCfg_Android"
// at the first Load, Play or Close; a later download replaces it, reusing units by their network
// unit id.
//
// Statistics of the units ("A--D--S+{network}+{kind}+{unit id}+{state}") go to the sender given
// at creation with the service flags 1; the game hands over its analytics dispatcher there.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OrinBasic/AD/ADCenterConfig.h"
#include "OrinBasic/AD/ADMgr.h"
#include "OrinBasic/AD/ADOuterwear.h"
#include "OrinBasic/AD/ADRule.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/net/HttpTransport.h"

namespace Engine {
class GameObject;
}

namespace OrinBasic::AD {

class ADCenter {
public:
    static constexpr const char* OnADStatisticFormat = "A--D--S+{0}+{1}+{2}+{3}";
    static constexpr const char* LocalCfg = "ADRuleCfg_Android";
    static constexpr double kDownloadTimeoutSeconds = 10;

    // (event name, service flags): where statistics go; empty sends none.
    using StatisticSender = std::function<void(const std::string&, int)>;

    struct ADMgrStateStruct {
        std::unique_ptr<ADMgr> mgr;
        int state = 0;  // 1: a network of the rule file in force
    };

    ADCenter(std::vector<std::string> urls, StatisticSender icmgr);
    ~ADCenter();
    ADCenter(const ADCenter&) = delete;
    ADCenter& operator=(const ADCenter&) = delete;

    // (rule number, error; empty for success). Several listeners may listen (ADPlayHelper adds
    // itself to whoever listens already).
    Engine::Action<int, const std::string&> OnResult;
    Engine::Action<int, const std::string&> OnLoadResult;
    // Managers in the order they were made; owned by admgrDic.
    std::vector<ADMgr*> ADMgrs;
    std::map<ADMgrType, ADMgrStateStruct> admgrDic;
    Engine::Ref<Engine::GameObject> Data_Transform;
    std::vector<std::unique_ptr<ADOuterwear>> ados;
    std::vector<std::unique_ptr<ADRule>> rules;
    std::optional<ADCenterConfig> m_cfg;
    std::vector<std::string> cfgurls;
    std::string localpath;
    size_t curcurindex = 0;

    void OnUpdate();
    void Load(int ruleid);
    void Play(int ruleid);
    void Close(int ruleid);
    void Clear();
    void OnApplicationPause(bool isPaused);
    ADRule* GetRule(int id);
    ADOuterwear* GetADOByADId(const std::string& id);
    void OnStatisticData(int t, int adt, const std::string& id, int v);

    // Puts `cfg` in force (also what a download or the local file does).
    void LoadCfg(const ADCenterConfig& cfg);
    // The rule file from the local resource, unless one is in force.
    void InitLocalConfig();
    // Parses a rule file's text; nullopt (and one log line naming `source`) when it is not one.
    static std::optional<ADCenterConfig> ParseConfig(const std::string& text,
                                                     const std::string& source);

private:
    void DownloadConfig();
    void OnADLoadOver(int id, const std::string& error);
    void OnADResult(int id, const std::string& error);

    std::optional<Engine::HttpTransport::TransferId> webquest;
    StatisticSender __icmgr;
};

}  // namespace OrinBasic::AD
