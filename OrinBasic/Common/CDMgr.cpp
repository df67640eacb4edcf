#include "OrinBasic/Common/CDMgr.h"

#include <utility>

namespace OrinBasic::Common {

void CDMgr::SetCD(const std::string& key, float time, float cur) {
    if (CDMgr* mgr = Instance()) mgr->_SetCD(key, time, cur);
}

bool CDMgr::HaveCD(const std::string& key) {
    CDMgr* mgr = Instance();
    return mgr && mgr->cdDic.count(key) && mgr->_LeftTime(key) > 0;
}

float CDMgr::LeftTime(const std::string& key) {
    CDMgr* mgr = Instance();
    return mgr ? mgr->_LeftTime(key) : 0;
}

float CDMgr::Percent(const std::string& key) {
    CDMgr* mgr = Instance();
    return mgr ? mgr->_Percent(key) : 0;
}

void CDMgr::_SetCD(const std::string& key, float time, float cur) {
    auto it = cdDic.find(key);
    if (time != 0) {
        if (it == cdDic.end()) {
            auto cd = std::make_shared<CD>();
            cd->OnCDOver = [this, key] {
                removeCD.push_back(key);
                OnCDOver(key);
            };
            it = cdDic.emplace(key, std::move(cd)).first;
        }
        it->second->SetDate(time, cur);
        return;
    }
    if (it == cdDic.end()) return;
    cdDic.erase(it);
    OnCDOver(key);
}

float CDMgr::_LeftTime(const std::string& key) const {
    auto it = cdDic.find(key);
    return it == cdDic.end() ? 0 : it->second->LeftTime();
}

float CDMgr::_Percent(const std::string& key) const {
    auto it = cdDic.find(key);
    return it == cdDic.end() ? 0 : it->second->Percent();
}

void CDMgr::Update() {
    // Over the cooldowns armed when the frame began: a notice may add or cancel keys.
    std::vector<std::pair<std::string, std::shared_ptr<CD>>> armed(cdDic.begin(), cdDic.end());
    for (auto& [key, cd] : armed) {
        auto it = cdDic.find(key);
        if (it != cdDic.end() && it->second == cd) cd->Update();
    }
    for (const std::string& key : removeCD) {
        auto it = cdDic.find(key);
        // A notice that armed its key again keeps it.
        if (it != cdDic.end() && it->second->isOver) cdDic.erase(it);
    }
    removeCD.clear();
}

}  // namespace OrinBasic::Common
