#pragma once
// One numbered rule of the rule file: its units in order of preference and a cooldown. A load
// asks every unit and takes the first to load, whatever its place; a play plays that unit and
// starts the cooldown. Results go to OnLoadResult and OnPlayResult by rule number.
#include <functional>
#include <string>
#include <vector>

#include "OrinBasic/AD/ADBase.h"

namespace OrinBasic::AD {

class ADCenter;
class ADOuterwear;

class ADRule {
public:
    using Result = std::function<void(int, const std::string&)>;

    ADRule(ADCenter* center, int id, std::vector<ADOuterwear*> ads, float playDur);
    ~ADRule();
    ADRule(const ADRule&) = delete;
    ADRule& operator=(const ADRule&) = delete;

    Result OnPlayResult;
    Result OnLoadResult;
    ADCenter* adcenter = nullptr;
    int Id = 0;
    std::vector<ADOuterwear*> Ads;
    float PlayDur = 0;
    double nextPlayTime = 0;
    bool isPlaying = false;
    bool loaded = true;
    int loadcount = 0;
    ADOuterwear* cur = nullptr;

    void Load();
    void Play();
    void Close();
    // Unhooks every unit and forgets them.
    void Clear();
    // The first unit that has loaded; null when none has.
    ADOuterwear* GetCanUse() const;

private:
    void OnUnitLoad(ADOuterwear* unit, const std::string& error);
    void OnUnitResult(ADOuterwear* unit, const std::string& error);
    void EndLoad(ADOuterwear* chosen, const std::string& error);

    // What the rule hooked on each unit, to take off again.
    struct Hook {
        ADOuterwear* unit;
        Engine::Delegate<void(ADBase*, const std::string&)> load;
        Engine::Delegate<void(const std::string&)> result;
    };
    std::vector<Hook> hooks_;
};

}  // namespace OrinBasic::AD
