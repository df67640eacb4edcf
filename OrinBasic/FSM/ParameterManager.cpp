#include "OrinBasic/FSM/ParameterManager.h"

#include "OrinBasic/XDebug/CompositeFormat.h"
#include "engine/core/Log.h"

namespace OrinBasic::FSM {

namespace {

void Warn(const char* format, const std::string& name) {
    Engine::Log::Warning(CompositeFormat::Apply(format, {name}).value_or(format));
}

template <class V>
void Add(std::map<std::string, V>& map, const std::string& name, V value, const char* present) {
    if (!map.emplace(name, value).second) Warn(present, name);
}

template <class V>
void Remove(std::map<std::string, V>& map, const std::string& name, const char* absent) {
    if (name.empty()) {
        Engine::Log::Warning("参数名称不能为空");
        return;
    }
    if (!map.erase(name)) Warn(absent, name);
}

template <class V>
std::optional<V> Get(const std::map<std::string, V>& map, const std::string& name,
                     const char* absent) {
    auto it = map.find(name);
    if (it != map.end()) return it->second;
    Warn(absent, name);
    return std::nullopt;
}

template <class V>
void Set(std::map<std::string, V>& map, const std::string& name, V value, const char* absent) {
    auto it = map.find(name);
    if (it == map.end()) {
        Warn(absent, name);
        return;
    }
    it->second = value;
}

}  // namespace

ParameterManager& ParameterManager::Instance() {
    if (Engine::World* world = Engine::World::Current()) return world->Service<ParameterManager>();
    Engine::Log::Error("ParameterManager: no world is current; the parameters are kept nowhere");
    static ParameterManager nowhere;
    return nowhere;
}

void ParameterManager::AddInt(const std::string& n, int32_t v) {
    Add(intParameter, n, v, "已包含名称为{0}的int参数,无法添加");
}
void ParameterManager::RemoveInt(const std::string& n) {
    Remove(intParameter, n, "没有名称为{0}的int参数,无法移除");
}
std::optional<int32_t> ParameterManager::GetInt(const std::string& n) const {
    return Get(intParameter, n, "没有名称为{0}的int参数,返回null");
}
void ParameterManager::SetInt(const std::string& n, int32_t v) {
    Set(intParameter, n, v, "没有名称为{0}的int参数,请先添加");
}

void ParameterManager::AddBool(const std::string& n, bool v) {
    Add(boolParameter, n, v, "已包含名称为{0}的bool参数,无法添加");
}
void ParameterManager::RemoveBool(const std::string& n) {
    Remove(boolParameter, n, "没有名称为{0}的bool参数,无法移除");
}
std::optional<bool> ParameterManager::GetBool(const std::string& n) const {
    return Get(boolParameter, n, "没有名称为{0}的bool参数,返回null");
}
void ParameterManager::SetBool(const std::string& n, bool v) {
    Set(boolParameter, n, v, "没有名称为{0}的bool参数,请先添加");
}

}  // namespace OrinBasic::FSM
