/*
 * Runs adverts by rule number: Load, Play and Close look up the rule, and its answers come back
 * through OnADLoadOver and OnADResult. OnUpdate has to be called regularly, as it drives the
 * managers and the download of the rule file. LoadCfg is where a configuration takes effect. Rules
 * point at wrappers and wrappers at managers, so what is no longer listed is released in that
 * order: rules, wrappers, managers.
 */
#include "OrinBasic/AD/ADCenter.h"

#include <algorithm>

#include "OrinBasic/AD/MSynchronizationContext.h"
#include "OrinBasic/XDebug/CompositeFormat.h"
#include "OrinBasic/XDebug/XDebug.h"
#include "engine/assets/Resources.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/NetService.h"

namespace OrinBasic::AD {
namespace {

// The debug-log key of the ad framework's lines.
constexpr uint32_t kAdLogKey = 0x40000u;

Engine::NetService* WorldNet() {
    Engine::World* world = Engine::World::Current();
    return world ? &world->Service<Engine::NetService>() : nullptr;
}

}  // namespace

ADCenter::ADCenter(std::vector<std::string> urls, StatisticSender icmgr)
    : cfgurls(std::move(urls)), localpath(LocalCfg), __icmgr(std::move(icmgr)) {
    // The world's posting context (the app makes it with the world) exists on the main thread
    // before any unit can post, also in a world of a tool or a test.
    MSynchronizationContext::Instance();
    DownloadConfig();
}

// The transfer belongs to the world's network service, so it can be cancelled only while a world
// is current.
ADCenter::~ADCenter() {
    if (webquest)
        if (Engine::NetService* net = WorldNet()) net->Cancel(*webquest);
    // Rules hook the units' callbacks: they let go before the units do.
    rules.clear();
}

// Starts the next untried address. With two addresses the calls request index 0, then 1; the third
// returns with webquest empty, which also ends the polling in OnUpdate.
void ADCenter::DownloadConfig() {
    webquest.reset();
    Engine::NetService* net = WorldNet();
    if (!net || curcurindex >= cfgurls.size()) return;
    Engine::HttpRequest request;
    request.method = Engine::HttpRequest::Method::Get;
    request.url = cfgurls[curcurindex++];
    request.timeoutSeconds = kDownloadTimeoutSeconds;
    webquest = net->Start(request);
}

void ADCenter::OnUpdate() {
    // Loops over a copy because LoadCfg adds to and erases from ADMgrs, which would invalidate the
    // iterators.
    for (ADMgr* mgr : std::vector<ADMgr*>(ADMgrs))
        mgr->OnUpdate();
    if (!webquest) return;
    Engine::NetService* net = WorldNet();
    if (!net) return;
    net->Poll();
    std::optional<Engine::HttpResult> result = net->Take(*webquest);
    if (!result) return;
    // curcurindex was advanced when the request started, so the address being answered is the one
    // before it.
    const std::string source = cfgurls[curcurindex - 1];
    if (result->ok()) {
        const std::string text(result->body.begin(), result->body.end());
        // An answer that is no rule file (empty, an error page) is a failed address: the next
        // one is tried, and at the end the local file, as for a network error.
        if (std::optional<ADCenterConfig> cfg = ParseConfig(text, source)) {
            webquest.reset();
            LoadCfg(*cfg);
            return;
        }
    } else {
        XDebug::LogError("ADCenter download " + source + ": " + result->error, kAdLogKey);
    }
    DownloadConfig();
}

std::optional<ADCenterConfig> ADCenter::ParseConfig(const std::string& text,
                                                    const std::string& source) {
    // With exceptions switched off, malformed text gives a discarded value, which the next check
    // catches.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Engine::Log::Warning("ad rule file " + source +
                             ": not a JSON object with ADInfo and RuleInfo; not used");
        return std::nullopt;
    }
    ADCenterConfig cfg;
    Engine::JsonReadContext context;
    if (!Engine::ReadJson(cfg, json, context)) {
        Engine::Log::Warning("ad rule file " + source + ": " + context.errors.front() +
                             "; not used");
        return std::nullopt;
    }
    return cfg;
}

// A missing or unusable resource still puts an empty configuration in force. The file is then not
// read again, and requests are answered with "no rule" unless a download brings rules.
void ADCenter::InitLocalConfig() {
    if (m_cfg) return;
    ADCenterConfig cfg;
    std::optional<std::string> text = Engine::Resources::LoadText(localpath);
    if (!text) {
        XDebug::LogError("InitLocalConfig NO File:" + localpath, kAdLogKey);
    } else if (std::optional<ADCenterConfig> parsed = ParseConfig(*text, localpath)) {
        cfg = std::move(*parsed);
    }
    LoadCfg(cfg);
}

void ADCenter::LoadCfg(const ADCenterConfig& cfg) {
    m_cfg = cfg;
    // Everything is first marked as unlisted, Id -1 for wrappers and state 0 for managers. The
    // loop over ADInfo unmarks what the new file names, and the rest is removed afterwards.
    for (auto& ado : ados)
        ado->Id = -1;
    for (auto& [type, entry] : admgrDic)
        entry.state = 0;

    std::map<int, ADOuterwear*> byNumber;
    for (const ADCenterConfig::ADInfoItem& info : cfg.ADInfo) {
        const auto type = static_cast<ADMgrType>(info.ADMgrType);
        auto found = admgrDic.find(type);
        if (found == admgrDic.end()) {
            std::unique_ptr<ADMgr> mgr = ADMgr::Creat(type);
            if (!mgr) {
                // One network this build does not have leaves the other networks' units alone.
                XDebug::LogError("ADCenter: no manager for network " +
                                     std::to_string(info.ADMgrType) + ", unit " + info.ADId +
                                     " skipped",
                                 kAdLogKey);
                continue;
            }
            // The callback keeps this center's address, one reason why the center cannot be
            // copied.
            mgr->OnStatistic = [this](int t, int adt, const std::string& id, int v) {
                OnStatisticData(t, adt, id, v);
            };
            ADMgrs.push_back(mgr.get());
            found = admgrDic.emplace(type, ADMgrStateStruct{std::move(mgr), 0}).first;
        }
        found->second.state = 1;
        ADMgr* mgr = found->second.mgr.get();

        // A unit already known by its network id keeps its wrapper and only takes the new number.
        ADOuterwear* ado = GetADOByADId(info.ADId);
        const bool fresh = !ado;
        if (ado) {
            ado->Id = info.Id;
        } else {
            const ADType kind = mgr->GetADType(info.ADId);
            std::unique_ptr<ADOuterwear> made = MakeOuterwear(kind);
            if (!made) {
                XDebug::LogError("NO AD:" + info.ADId, kAdLogKey);
                continue;
            }
            std::shared_ptr<ADBase> unit = mgr->CreatAD(kind, info.ADId);
            if (!unit) {
                XDebug::LogError("AD be used:" + info.ADId, kAdLogKey);
                continue;
            }
            made->Id = info.Id;
            made->adcenter = this;
            made->admgr = mgr;
            made->Init(std::move(unit));
            ado = made.get();
            ados.push_back(std::move(made));
        }
        // emplace refuses a number already taken. A wrapper made in this pass is the last in ados,
        // so pop_back removes exactly that one; a reused wrapper is marked -1 for the removal
        // below.
        if (!byNumber.emplace(info.Id, ado).second) {
            // The first unit keeps the number; the later one is not used.
            XDebug::LogError("adIDic contain:" + std::to_string(info.Id), kAdLogKey);
            if (fresh) {
                ado->OnUnload();
                ados.pop_back();
            } else if (byNumber[info.Id] != ado) {
                ado->Id = -1;
            }
        }
    }

    // The old rules hold the wrappers about to go: they let go first, and so does the map the
    // new rules are built from (a unit listed twice may have lost its number to the first).
    rules.clear();
    // Example: A is listed as 1, B as 2, then A again as 2. B keeps 2 and A becomes -1, yet key 1
    // still points at A, so it must go before A is destroyed.
    std::erase_if(byNumber, [](const auto& entry) { return entry.second->Id == -1; });
    std::erase_if(ados, [](const std::unique_ptr<ADOuterwear>& ado) {
        if (ado->Id != -1) return false;
        ado->OnUnload();
        return true;
    });
    for (auto it = admgrDic.begin(); it != admgrDic.end();) {
        if (it->second.state != 0) {
            ++it;
            continue;
        }
        it->second.mgr->Clear();
        // ADMgrs holds plain pointers, so the entry is taken out before the map erases the manager
        // it points to.
        std::erase(ADMgrs, it->second.mgr.get());
        it = admgrDic.erase(it);
    }

    for (const ADCenterConfig::RuleInfoItem& info : cfg.RuleInfo) {
        std::vector<ADOuterwear*> units;
        // The Id check drops stale numbers: a unit listed as 1 and then as 2 ends with Id 2, so a
        // rule asking for 1 does not get it.
        for (int number : info.Ads)
            if (auto it = byNumber.find(number); it != byNumber.end() && it->second->Id == number)
                units.push_back(it->second);
        // A rule left without units is not created, so loading or playing its number answers "no
        // rule".
        if (units.empty()) continue;
        auto rule = std::make_unique<ADRule>(this, info.Id, std::move(units), info.PlayDur);
        rule->OnLoadResult = [this](int id, const std::string& error) { OnADLoadOver(id, error); };
        rule->OnPlayResult = [this](int id, const std::string& error) { OnADResult(id, error); };
        rules.push_back(std::move(rule));
    }
}

ADRule* ADCenter::GetRule(int id) {
    for (auto& rule : rules)
        if (rule->Id == id) return rule.get();
    return nullptr;
}

ADOuterwear* ADCenter::GetADOByADId(const std::string& id) {
    for (auto& ado : ados)
        if (ado->ADId() == id) return ado.get();
    return nullptr;
}

// An unknown number is answered with an error through OnLoadResult, so the caller is not left
// waiting.
void ADCenter::Load(int ruleid) {
    InitLocalConfig();
    if (ADRule* rule = GetRule(ruleid))
        rule->Load();
    else
        OnADLoadOver(ruleid, "no rule");
}

void ADCenter::Play(int ruleid) {
    InitLocalConfig();
    if (ADRule* rule = GetRule(ruleid))
        rule->Play();
    else
        OnADResult(ruleid, "no rule");
}

void ADCenter::Close(int ruleid) {
    InitLocalConfig();
    if (ADRule* rule = GetRule(ruleid)) rule->Close();
}

// Rules go before the wrappers they point at. The managers and m_cfg stay, so a configuration in
// force is not read again from the local file.
void ADCenter::Clear() {
    rules.clear();
    for (auto& ado : ados)
        ado->OnUnload();
    ados.clear();
}

void ADCenter::OnApplicationPause(bool isPaused) {
    for (auto& ado : ados)
        if (ado->admgr) ado->admgr->OnApplicationPause(isPaused);
}

// Arguments 1, 2, "u" and 0 give the name "A--D--S+1+2+u+0". If the format cannot be applied,
// nothing is sent.
void ADCenter::OnStatisticData(int t, int adt, const std::string& id, int v) {
    if (!__icmgr) return;
    std::optional<std::string> name = CompositeFormat::Apply(
        OnADStatisticFormat, {std::to_string(t), std::to_string(adt), id, std::to_string(v)});
    if (name) __icmgr(*name, 1);
}

void ADCenter::OnADLoadOver(int id, const std::string& error) {
    OnLoadResult.Invoke(id, error);
}

void ADCenter::OnADResult(int id, const std::string& error) {
    OnResult.Invoke(id, error);
}

}  // namespace OrinBasic::AD
