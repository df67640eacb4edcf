/*
 * Keeps one process-wide table of component classes, found by name or by exact C++ type. byName
 * owns the entries and byType only points at them, so Unregister clears a pointer to an entry
 * before freeing it. Each entry added or removed raises the generation, which tells callers that
 * earlier lookups may be stale.
 */
#include "engine/assets/ComponentRegistry.h"

#include <map>
#include <unordered_map>

#include "engine/core/Log.h"

namespace Engine {
namespace {

struct RegistryState {
    // Entries live behind pointers so that references handed out stay valid.
    std::map<std::string, std::unique_ptr<ComponentClass>, std::less<>> byName;
    std::unordered_map<std::type_index, const ComponentClass*> byType;
    uint64_t generation = 1;
};

RegistryState& State() {
    // Built on first use, so registrations at namespace scope in other sources can run at any
    // point of static initialization.
    static RegistryState state;
    return state;
}

}  // namespace

const ComponentClass& ComponentRegistry::Add(ComponentClass c) {
    RegistryState& state = State();
    if (auto it = state.byName.find(c.name); it != state.byName.end()) {
        // The same class again returns the existing entry silently; a different one is logged, and
        // the caller still gets the first class's entry.
        if (it->second->id != c.id)
            Log::Error("component class name '" + c.name +
                       "' is already registered for another class; give the second class its "
                       "own name (the second registration is ignored)");
        return *it->second;
    }
    auto owned = std::make_unique<ComponentClass>(std::move(c));
    const ComponentClass* raw = owned.get();
    // emplace keeps an existing entry, so ClassOf reports a class registered under two names by
    // the first.
    state.byType.emplace(raw->id, raw);
    state.byName.emplace(raw->name, std::move(owned));
    ++state.generation;
    return *raw;
}

const ComponentClass* ComponentRegistry::Find(std::string_view name) {
    RegistryState& state = State();
    auto it = state.byName.find(name);
    return it == state.byName.end() ? nullptr : it->second.get();
}

const ComponentClass* ComponentRegistry::ClassOf(const Component* component) {
    if (!component) return nullptr;
    RegistryState& state = State();
    auto it = state.byType.find(std::type_index(typeid(*component)));
    return it == state.byType.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (auto& [name, entry] : State().byName)
        names.push_back(name);
    return names;
}

void ComponentRegistry::Unregister(std::string_view name) {
    RegistryState& state = State();
    auto it = state.byName.find(name);
    if (it == state.byName.end()) return;
    auto type = state.byType.find(it->second->id);
    // Left alone when the type maps to the entry of another name, which stays registered.
    if (type != state.byType.end() && type->second == it->second.get()) state.byType.erase(type);
    state.byName.erase(it);
    ++state.generation;
}

uint64_t ComponentRegistry::Generation() {
    return State().generation;
}

}  // namespace Engine
