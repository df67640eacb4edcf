#include "engine/assets/Templates.h"

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/assets/ContentFile.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

// Parsed templates by normalised path; a malformed file is kept as null so that it is reported
// once. Missing files are not remembered (they may be written later by tools and tests).
std::unordered_map<std::string, std::shared_ptr<const Template>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const Template>> cache;
    return cache;
}

// The same templates by the path as callers ask for them ("UI/X", "Assets/Resources/UI/X.prefab"),
// so that a repeated request skips normalising its path. Only paths found in Cache() are kept.
struct PathHash {
    using is_transparent = void;
    size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
};
std::unordered_map<std::string, std::shared_ptr<const Template>, PathHash, std::equal_to<>>&
Requests() {
    static std::unordered_map<std::string, std::shared_ptr<const Template>, PathHash,
                              std::equal_to<>>
        requests;
    return requests;
}

uint64_t& Generation() {
    static uint64_t generation = 1;
    return generation;
}

}  // namespace

std::shared_ptr<const Template> Templates::Load(std::string_view path) {
    auto& requests = Requests();
    if (auto it = requests.find(path); it != requests.end()) return it->second;
    std::string clean = Resources::Normalize(path);
    if (clean.empty()) return nullptr;
    auto& cache = Cache();
    if (auto it = cache.find(clean); it != cache.end()) {
        requests.emplace(path, it->second);
        return it->second;
    }
    if (!Resources::Exists(clean, ".prefab")) return nullptr;

    std::shared_ptr<const Template> tpl;
    if (std::optional<nlohmann::json> json =
            ContentFile::ReadJson(Resources::FilePath(clean, ".prefab"), Resources::Root(),
                                  Resources::DisplayName(clean, ".prefab")))
        tpl = Template::Parse(*json, clean);
    cache.emplace(clean, tpl);
    requests.emplace(path, tpl);
    return tpl;
}

bool Templates::Exists(std::string_view path) {
    return Resources::Exists(path, ".prefab");
}

GameObject* Templates::Instantiate(std::string_view path, GameObject* parent) {
    std::shared_ptr<const Template> tpl = Load(path);
    if (!tpl) {
        std::string clean = Resources::Normalize(path);
        if (!clean.empty() && !Exists(clean))
            Log::Error("template '" + clean + "' does not exist (no file " +
                       Resources::DisplayName(clean, ".prefab") + "); nothing was created");
        return nullptr;
    }
    return Instantiate(*tpl, parent);
}

GameObject* Templates::Instantiate(const Template& tpl, GameObject* parent) {
    World* world = parent ? parent->world() : World::Current();
    if (!world) {
        Log::Error("template '" + tpl.path() + "' cannot be instantiated: no world is running");
        return nullptr;
    }
    return TemplateInstantiator(*world).Run(tpl, parent);
}

void Templates::ClearCache() {
    Cache().clear();
    Requests().clear();
    ++Generation();
}

uint64_t Templates::CacheGeneration() {
    return Generation();
}

}  // namespace Engine
