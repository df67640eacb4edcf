#pragma once
// Named cooldowns of the current World in real time:
//
//   CDMgr::SetCD("skill_1", 10);          // arm (or re-arm) for 10 s
//   if (!CDMgr::HaveCD("skill_1")) ...    // ready again
//   CDMgr::Instance()->OnCDOver += [](const std::string& key) { ... };
//
// Once per frame every cooldown is checked; one that has run out sends OnCDOver with its key
// and is dropped at the end of that frame, unless its notice armed it again. SetCD(key, 0)
// cancels an armed key at once, with the notice. Notices may arm and cancel any cooldown,
// their own included.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "OrinBasic/Common/CD.h"
#include "OrinBasic/Common/MonoSingletion.h"
#include "engine/core/Delegate.h"

namespace OrinBasic::Common {

class CDMgr final : public MonoSingletion<CDMgr> {
public:
    std::string_view TypeName() const override { return "CDMgr"; }

    Engine::Action<const std::string&> OnCDOver;

    // On the current world's instance. `cur` is kept with the cooldown and not used.
    static void SetCD(const std::string& key, float time, float cur = 0);
    static bool HaveCD(const std::string& key);
    static float LeftTime(const std::string& key);
    static float Percent(const std::string& key);

    size_t Count() const { return cdDic.size(); }

protected:
    void Update() override;

private:
    void _SetCD(const std::string& key, float time, float cur);
    float _LeftTime(const std::string& key) const;
    float _Percent(const std::string& key) const;

    // Shared so that a cooldown cancelled by its own notice lives until the notice returns.
    std::map<std::string, std::shared_ptr<CD>> cdDic;
    std::vector<std::string> removeCD;
};

}  // namespace OrinBasic::Common
