/*
 * Runs a chain of rules through the center's shared callbacks. Load subscribes and loads every
 * rule, Play starts the first, and each play answer picks the next until End unsubscribes and
 * reports.
 */
#include "OrinBasic/AD/ADPlayHelper.h"

#include "OrinBasic/AD/ADCenter.h"

namespace OrinBasic::AD {

ADPlayHelper::ADPlayHelper(ADCenter* adcenter, std::vector<int> ruleids)
    : m_adcenter(adcenter), m_ruleids(std::move(ruleids)) {
    loadHandler_ = [this](int rule, const std::string& error) { OnLoadAnswer(rule, error); };
    playHandler_ = [this](int rule, const std::string& error) { OnPlayAnswer(rule, error); };
}

ADPlayHelper::~ADPlayHelper() {
    Release();
}

void ADPlayHelper::Load() {
    if (useing || !m_adcenter) return;
    useing = true;
    // Both handlers are added before any rule loads, so an answer given during Load is heard.
    m_adcenter->OnLoadResult.Add(loadHandler_);
    m_adcenter->OnResult.Add(playHandler_);
    for (int rule : std::vector<int>(m_ruleids))
        m_adcenter->Load(rule);
}

void ADPlayHelper::OnLoadAnswer(int rule, const std::string& error) {
    if (!useing || m_ruleids.empty() || rule != m_ruleids.front()) return;
    // Released before OnLoad runs, so that callback can call Load again.
    if (!error.empty()) Release();
    if (OnLoad) OnLoad(error);
}

void ADPlayHelper::Play() {
    if (m_adcenter && !m_ruleids.empty()) m_adcenter->Play(m_ruleids.front());
}

void ADPlayHelper::OnPlayAnswer(int rule, const std::string& error) {
    if (!useing) return;
    for (size_t j = 0; j < m_ruleids.size(); ++j) {
        if (m_ruleids[j] != rule) continue;
        // Only a failure of the first rule ends the chain with an error; later failures just move
        // on.
        if (j == 0 && !error.empty()) {
            End(error);
            return;
        }
        if (j + 1 == m_ruleids.size()) {
            End({});
            return;
        }
        // OnCheck gets the place, not the rule number. With rules 7, 8, 9, after 7 plays,
        // OnCheck(1) false and OnCheck(2) true play 9.
        for (size_t next = j + 1; next < m_ruleids.size(); ++next) {
            if (!OnCheck || OnCheck(static_cast<int>(next))) {
                m_adcenter->Play(m_ruleids[next]);
                return;
            }
        }
        End({});
        return;
    }
}

void ADPlayHelper::End(const std::string& error) {
    Release();
    if (OnPlay) OnPlay(error);
}

void ADPlayHelper::Release() {
    if (!useing) return;
    if (m_adcenter) {
        m_adcenter->OnLoadResult.Remove(loadHandler_);
        m_adcenter->OnResult.Remove(playHandler_);
    }
    useing = false;
}

}  // namespace OrinBasic::AD
