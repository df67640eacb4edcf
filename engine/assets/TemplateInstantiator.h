#pragma once
// Builds one instance of a template (Templates::Instantiate uses it; the format is described in
// Templates.h). Three passes inside one World construction:
//   Pass 1: create the objects, top-down, with names, tags, active flags, rects and components;
//           a nested template contributes its layers to the object that nests it.
//   Pass 2: read the components' properties, resolving reference paths in the finished tree.
//   Pass 3: apply overrides, innermost file first, so that an outer file has the last word.
// Then FinishConstruction runs Awake and OnEnable in creation order. The passes walk the
// template's compiled form (TemplatePlan.h) beside its parsed tree, so that an instance does
// not look up classes or fields by name or convert values again. A template that is created
// again while it is still being created (directly from an Awake, or nested in a template an
// Awake creates) is skipped with one log line: the loop would never end.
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
    // The files being nested at a place, as links to the enclosing one (indices into
    // Scratch::chain): the outermost file has no outer link.
    struct Link {
        const Template* tpl;
        size_t outer;
        size_t depth;  // how many files the chain holds up to here
    };
    static constexpr size_t kNoLink = static_cast<size_t>(-1);
    // What one file says about one object: a plain object has one layer; an object that nests a
    // template has the nested file's root first, then the nesting file's members.
    struct Layer {
        const Template* tpl;
        const TemplateNode* node;
        TemplatePlan::Node* plan;   // the compiled form of `node`
        GameObject* referenceRoot;  // paths written in this layer's file start here
        size_t chain;               // the files being nested here, to find cycles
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

public:
    // The lists one instantiation works with. The world keeps one set per level of nested
    // instantiations and hands it to the next instantiation at that level, emptied, so that an
    // instance allocates no lists of its own.
    struct Scratch {
        std::vector<Layer> layers;  // a stack: each object's layers above its parent's
        std::vector<PropertyJob> properties;
        std::vector<OverrideJob> overrides;
        std::vector<Link> chain;
        // The nested templates and compiled forms in use, kept alive for the build whatever
        // happens to the cache.
        std::vector<std::shared_ptr<const Template>> used;
        std::vector<std::shared_ptr<TemplatePlan>> plans;
        void Clear();
    };

private:
    void Build(GameObject* object, const Template& tpl, const TemplateNode& node,
               TemplatePlan::Node& plan, GameObject* referenceRoot, size_t chain);
    void CollectLayers(GameObject* object, const Template& tpl, const TemplateNode& node,
                       TemplatePlan::Node& plan, GameObject* referenceRoot, size_t chain);
    bool InChain(size_t chain, const Template* tpl) const;
    // "A -> B -> " for the files of a chain, outermost first.
    std::string ChainText(size_t chain) const;
    void ApplyHeader(const Layer& layer, bool first, GameObject* object);
    void AddComponents(const Layer& layer, GameObject* object);

    void ApplyOverride(const OverrideJob& job);
    void ReadProperties(const Template& tpl, GameObject* referenceRoot, Component* component,
                        const TemplatePlan::Properties& properties);
    void Resolve(const Template& tpl, GameObject* referenceRoot, const Component* owner,
                 const ComponentClass& cls, const TypeInfo& type, void* field,
                 const nlohmann::json& value, const std::string& place);

    World& world_;
    Scratch* scratch_ = nullptr;
    // The world's instantiation stack (outermost first) and how many of its templates were
    // already being instantiated when this one started.
    const std::vector<std::string>* running_ = nullptr;
    size_t outer_ = 0;
    JsonReadContext context_;
    Reading reading_;
};

}  // namespace Engine
