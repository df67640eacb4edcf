#pragma once
// The compiled form of a template that its instances are built from (TemplateInstantiator). It
// mirrors the template's tree: each component's class is looked up once, its properties are
// compiled once (JsonReadPlan: values converted, members matched to fields), the names objects
// are created with are worked out once, and a nested template is remembered once it has loaded.
// An instance then only creates objects and components and copies values.
//
// A plan holds what the component registry and the template cache said when it was made; it is
// made again when either changes (a class registered or removed, Templates::ClearCache on a hot
// reload), so an instance is always built from what a fresh look-up would give.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/JsonFields.h"

namespace Engine {

class Template;
struct ComponentClass;

struct TemplatePlan {
    struct Properties {
        const ComponentClass* cls = nullptr;  // the class they were compiled for
        std::vector<std::string> unknown;     // members that name no field, in file order
        JsonReadPlan read;
    };
    struct Component {
        const ComponentClass* cls = nullptr;  // null: the class is not registered
        bool hasProperties = false;
        Properties properties;
    };
    struct Node {
        std::string createName;  // the name a child object is created with
        // The nested template, once it has loaded (a failed load is tried again every time, as
        // the file may appear later). Weak: templates that nest each other (a cycle, which the
        // instantiator reports) must not keep each other alive.
        std::weak_ptr<const Template> nested;
        std::vector<Component> components;
        std::vector<Node> children;
        // Compiled for the class of the component the first instance finds, and again when an
        // instance finds one of another class.
        std::vector<Properties> overrides;
    };

    Node root;
    std::string defaultName;  // Template::DefaultName()

    // Compiles `tpl` as the registry and the template cache stand now.
    static std::shared_ptr<TemplatePlan> Compile(const Template& tpl);
    // Whether the registry and the template cache are as they were when the plan was made.
    bool Current() const;

    // The properties compiled for `cls` (kept in `properties` for the next instance).
    static const Properties& For(Properties& properties, const ComponentClass& cls,
                                 const nlohmann::json& json);

private:
    uint64_t registryGeneration_ = 0;
    uint64_t cacheGeneration_ = 0;
};

}  // namespace Engine
