/*
 * Builds a network's manager and its units from composed class names, then keeps the units
 * running. Creat picks the manager and OnInit reads its unit list; CreatAD ties a free list entry
 * to a new unit and puts it in adItems, which OnUpdate walks. Units hold pointers back to the
 * manager and into its config.
 */
#include "OrinBasic/AD/ADMgr.h"

#include "OrinBasic/AD/MSynchronizationContext.h"
#include "engine/core/NamedFactories.h"

namespace OrinBasic::AD {
namespace {

std::string UnitClassName(ADType type, ADMgrType network) {
    // ADCLASSNAMEFORMAT filled with the kind and the network.
    return "OrinBasic.AD." + std::string(ADTypeClassName(type)) + "_" +
           std::string(ADMgrTypeName(network));
}

}  // namespace

ADMgr::~ADMgr() {
    // Units are shared and may outlive the manager, so each one is detached first.
    for (const std::shared_ptr<ADBase>& unit : adItems)
        unit->DetachFromMgr();
}

std::unique_ptr<ADMgr> ADMgr::Creat(ADMgrType type) {
    const std::string_view network = ADMgrTypeName(type);
    if (network.empty()) return nullptr;
    std::unique_ptr<ADMgr> mgr =
        Engine::NamedFactories<ADMgr>::Create("OrinBasic.AD.ADMgr_" + std::string(network));
    if (!mgr) return nullptr;
    // The type must be set before OnInit, which builds the resource name from it.
    mgr->m_type = type;
    mgr->OnInit();
    return mgr;
}

void ADMgr::OnInit() {
    adItems.clear();
    adconfig = ADUnitListConfig::Load(std::string(ADMgrTypeName(m_type)) + "Config_Android");
}

ADType ADMgr::GetADType(const std::string& id) {
    if (!adconfig) return ADType::None;
    if (!TypeDic) {
        // The index is built once, on the first lookup. An id listed under two kinds gets the
        // later one: in both RewardedVideo and Banner it counts as Banner.
        TypeDic.emplace();
        for (int kind = static_cast<int>(ADType::None); kind <= static_cast<int>(ADType::Banner);
             ++kind) {
            if (std::vector<ADConfig::ADStruct>* list = adconfig->GetADInfo(ADType(kind)))
                for (const ADConfig::ADStruct& entry : *list)
                    (*TypeDic)[entry.adUnitId] = ADType(kind);
        }
    }
    auto it = TypeDic->find(id);
    return it == TypeDic->end() ? ADType::None : it->second;
}

std::shared_ptr<ADBase> ADMgr::OnCreatAD(ADType type) {
    const std::string name = UnitClassName(type, m_type);
    auto cached = ADTypeCache.find(type);
    if (cached == ADTypeCache.end())
        cached = ADTypeCache.emplace(type, Engine::NamedFactories<ADBase>::Has(name)).first;
    if (!cached->second) return nullptr;
    std::shared_ptr<ADBase> unit = Engine::NamedFactories<ADBase>::Create(name);
    if (unit) unit->Init(type);
    return unit;
}

std::shared_ptr<ADBase> ADMgr::CreatAD(ADType type, const std::string& id) {
    if (!adconfig) return nullptr;
    std::vector<ADConfig::ADStruct>* list = adconfig->GetADInfo(type);
    if (!list) return nullptr;
    ADConfig::ADStruct* entry = nullptr;
    for (ADConfig::ADStruct& candidate : *list)
        if (!candidate.used && (id.empty() || candidate.adUnitId == id)) {
            entry = &candidate;
            break;
        }
    if (!entry) return nullptr;
    std::shared_ptr<ADBase> unit = OnCreatAD(type);
    if (!unit) return nullptr;
    unit->m_mgr = this;
    // This points into a list owned by adconfig; resizing or replacing that list would leave the
    // unit with a dangling pointer.
    unit->m_cfg = entry;
    unit->__OnLoad();
    adItems.push_back(unit);
    return unit;
}

void ADMgr::OnUpdate() {
    MSynchronizationContext::Instance().Update();
    // Over a copy: a unit's update may make or mark others.
    std::vector<std::shared_ptr<ADBase>> units = adItems;
    // The copy also holds a reference to each unit, so one erased from adItems lives until the
    // walk ends.
    for (const std::shared_ptr<ADBase>& unit : units) {
        if (unit->__clear) {
            unit->__OnUnLoad();
            unit->DetachFromMgr();
            std::erase(adItems, unit);
        } else {
            unit->__OnUpdate();
        }
    }
}

void ADMgr::SendStatistic(int state, ADType adtype, const std::string& id) {
    if (OnStatistic) OnStatistic(static_cast<int>(m_type), static_cast<int>(adtype), id, state);
}

void ADMgr::Clear() {
    for (const std::shared_ptr<ADBase>& unit : adItems) {
        unit->__clear = true;
        unit->DetachFromMgr();
    }
    adItems.clear();
}

}  // namespace OrinBasic::AD
