#pragma once
// Named int and bool parameters that transition conditions read, one set per World
// (ParameterManager::Instance() is the current world's). Asking for a name that is absent, adding
// one twice or removing an absent one writes a warning and changes nothing; a Get of an absent
// name yields nothing, which a condition treats as neither true nor false.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/core/World.h"

namespace OrinBasic::FSM {

class ParameterManager final : public Engine::WorldService {
public:
    explicit ParameterManager(Engine::World&) {}
    ParameterManager() = default;

    static ParameterManager& Instance();

    void AddInt(const std::string& paraName, int32_t value);
    void RemoveInt(const std::string& paraName);
    std::optional<int32_t> GetInt(const std::string& paraName) const;
    void SetInt(const std::string& paraName, int32_t value);

    void AddBool(const std::string& paraName, bool value);
    void RemoveBool(const std::string& paraName);
    std::optional<bool> GetBool(const std::string& paraName) const;
    void SetBool(const std::string& paraName, bool value);

private:
    std::map<std::string, int32_t> intParameter;
    std::map<std::string, bool> boolParameter;
};

}  // namespace OrinBasic::FSM
