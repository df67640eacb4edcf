#pragma once
// Plays a chain of rules: the first is the main rule; after each play the next rule whose place
// passes OnCheck plays (every place passes without OnCheck), until the list ends. OnLoad hears the
// main rule's load, OnPlay the end of the chain.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"

namespace OrinBasic::AD {

class ADCenter;

class ADPlayHelper {
public:
    ADPlayHelper(ADCenter* adcenter, std::vector<int> ruleids);
    ~ADPlayHelper();
    ADPlayHelper(const ADPlayHelper&) = delete;
    ADPlayHelper& operator=(const ADPlayHelper&) = delete;

    ADCenter* m_adcenter = nullptr;
    std::vector<int> m_ruleids;
    bool useing = false;
    std::function<void(const std::string&)> OnLoad;
    std::function<void(const std::string&)> OnPlay;
    std::function<bool(int)> OnCheck;

    void Load();
    void Play();
    void Release();

private:
    void OnLoadAnswer(int rule, const std::string& error);
    void OnPlayAnswer(int rule, const std::string& error);
    void End(const std::string& error);

    // What the helper added to the center's callbacks, to take off again.
    Engine::Delegate<void(int, const std::string&)> loadHandler_;
    Engine::Delegate<void(int, const std::string&)> playHandler_;
};

}  // namespace OrinBasic::AD
