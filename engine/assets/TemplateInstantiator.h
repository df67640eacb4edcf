#pragma once
// Builds one instance of a template (Templates::Instantiate uses it; the format is described in
// Templates.h). Three passes inside one World construction:
//   Pass 1: create the objects, top-down, with names, tags, active flags, rects and components;
//           a nested template contributes its layers to the object that nests it.
//   Pass 2: read the components' properties, resolving reference paths in the finished tree.
//   Pass 3: apply overrides, innermost file first, so that an outer file has the last word.
// Then FinishConstruction runs Awake and OnEnable in creation order. A template that is created
// again while it is still being created (directly from an Awake, or nested in a template an
// Awake creates) is skipped with one log line: the loop would never end.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"
#include "engine/assets/TemplatePlan.h"
#include "engine/core/JsonFields.h"

namespace Engine {

class Component;
class GameObject;
class World;
struct ComponentClass;

class TemplateInstantiator {
public:
    explicit TemplateInstantiator(World& world);

    GameObject* Run(const Template& tpl, GameObject* parent);

private:
    // What one file says about one object: a plain object has one layer; an object that nests a
    // template has the nested file's root first, then the nesting file's members.
    struct Layer {
        const Template* tpl;
        const TemplateNode* node;
        TemplatePlan::Node* plan;   // the compiled form of `node`
        GameObject* referenceRoot;  // paths written in this layer's file start here
        // The files being nested here, outermost first, to find cycles (owned by chains_).
        const std::vector<const Template*>* chain;
    };
    struct PropertyJob {
        const Template* tpl;
        GameObject* referenceRoot;
        Component* component;
        const TemplatePlan::Properties* properties;
    };
    struct OverrideJob {
        const Template* tpl;
        GameObject* referenceRoot;
        const TemplateOverride* override;
        TemplatePlan::Properties* properties;  // compiled on first use
        size_t depth;
    };
    // The component whose properties are being read, for the reference resolver.
    struct Reading {
        const Template* tpl = nullptr;
        GameObject* referenceRoot = nullptr;
        const Component* component = nullptr;
        const ComponentClass* cls = nullptr;
    };

    void Build(GameObject* object, const Template& tpl, const TemplateNode& node,
               TemplatePlan::Node& plan, GameObject* referenceRoot,
               const std::vector<const Template*>& chain);
    void CollectLayers(GameObject* object, const Template& tpl, const TemplateNode& node,
                       TemplatePlan::Node& plan, GameObject* referenceRoot,
                       const std::vector<const Template*>& chain);
    void ApplyHeader(const Layer& layer, bool first, GameObject* object);
    void AddComponents(const Layer& layer, GameObject* object);

    void ApplyOverride(const OverrideJob& job);
    void ReadProperties(const Template& tpl, GameObject* referenceRoot, Component* component,
                        const TemplatePlan::Properties& properties);
    void Resolve(const Template& tpl, GameObject* referenceRoot, const Component* owner,
                 const ComponentClass& cls, const TypeInfo& type, void* field,
                 const nlohmann::json& value, const std::string& place);

    World& world_;
    std::vector<Layer> layers_;  // a stack: each object's layers above its parent's
    std::vector<PropertyJob> properties_;
    std::vector<OverrideJob> overrides_;
    std::deque<std::vector<const Template*>> chains_;  // stable addresses for Layer::chain
    // How many of the templates the world is instantiating were already running when this one
    // started (outermost first, in the world's instantiation stack).
    const std::vector<std::string>* running_ = nullptr;
    size_t outer_ = 0;
    // The nested templates and compiled forms in use, kept alive for the build whatever happens
    // to the cache.
    std::vector<std::shared_ptr<const Template>> used_;
    std::vector<std::shared_ptr<TemplatePlan>> plans_;
    JsonReadContext context_;
    Reading reading_;
};

}  // namespace Engine
