#include "engine/assets/TemplateInstantiator.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

using nlohmann::json;

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

// The path of `object` below `root` as the file's author writes it; "(root)" for the root.
std::string RelativePath(const GameObject* object, const GameObject* root) {
    if (object == root) return "(root)";
    std::string path;
    for (const GameObject* o = object; o && o != root; o = o->parent())
        path = path.empty() ? o->name() : o->name() + "/" + path;
    return path;
}

GameObject* FindObject(GameObject* root, std::string_view path) {
    if (path.empty() || path == ".") return root;
    return root->Find(path);
}

// A component of `object` whose class is `typeName` (registered name or TypeName(); any class
// when empty) that `field` can hold (any when null).
Component* FindComponent(GameObject* object, std::string_view typeName, const TypeInfo* field) {
    const ComponentClass* cls = typeName.empty() ? nullptr : ComponentRegistry::Find(typeName);
    for (auto& owned : object->components()) {
        Component* c = owned.get();
        if (!typeName.empty() && !(cls && cls->isInstance(c)) && c->TypeName() != typeName)
            continue;
        if (field && !field->acceptsComponent(c)) continue;
        return c;
    }
    return nullptr;
}

bool IsComment(const std::string& key) {
    return key.rfind("//", 0) == 0 || key.rfind('_', 0) == 0;
}

// The templates a world is instantiating right now, outermost first. An instantiation can start
// another one before it ends (a component's Awake opening a screen), so a template that, when
// created, creates itself again is found here, however many instantiations the loop spans.
struct InstantiationStack final : WorldService {
    explicit InstantiationStack(World&) {}
    std::vector<std::string> paths;
};

std::string Trail(const std::vector<std::string>& paths) {
    std::string trail;
    for (const std::string& p : paths)
        trail += p + " -> ";
    return trail;
}

}  // namespace

GameObject* TemplateInstantiator::Run(const Template& tpl, GameObject* parent) {
    std::vector<std::string>& running = world_.Service<InstantiationStack>().paths;
    if (std::find(running.begin(), running.end(), tpl.path()) != running.end()) {
        tpl.Report("template " + Quoted(tpl.path()) +
                   " is created again while it is being created (" + Trail(running) + tpl.path() +
                   ": a component's Awake or a nested template creates it, which would never "
                   "end); the inner instance is skipped");
        return nullptr;
    }
    outer_ = running;
    running.push_back(tpl.path());

    const TemplateNode& node = tpl.root();
    GameObject* root = world_.BeginConstruction(node.name.value_or(tpl.DefaultName()), parent);
    chains_.push_back({&tpl});
    Build(root, tpl, node, root, chains_.back());
    for (const PropertyJob& job : properties_)
        ReadProperties(*job.tpl, job.referenceRoot, job.component, *job.cls, *job.properties);
    std::stable_sort(overrides_.begin(), overrides_.end(),
                     [](const OverrideJob& a, const OverrideJob& b) { return a.depth > b.depth; });
    for (const OverrideJob& job : overrides_)
        ApplyOverride(job);
    world_.FinishConstruction(root);
    // Awake may have started instantiations of its own; they have all ended by now.
    world_.Service<InstantiationStack>().paths.pop_back();
    return root;
}

void TemplateInstantiator::Build(GameObject* object, const Template& tpl, const TemplateNode& node,
                                 GameObject* referenceRoot,
                                 const std::vector<const Template*>& chain) {
    std::vector<Layer> layers;
    CollectLayers(object, tpl, node, referenceRoot, chain, layers);
    for (size_t i = 0; i < layers.size(); ++i)
        ApplyHeader(layers[i], i == 0, object);
    for (const Layer& layer : layers)
        AddComponents(layer, object);
    for (const Layer& layer : layers) {
        for (const TemplateNode& child : layer.node->children) {
            std::string name = child.name.value_or(
                child.nested.empty() ? "GameObject"
                                     : child.nested.substr(child.nested.rfind('/') + 1));
            GameObject* childObject = world_.CreateGameObject(std::move(name), object);
            Build(childObject, *layer.tpl, child, layer.referenceRoot, *layer.chain);
        }
    }
    for (const Layer& layer : layers)
        for (const TemplateOverride& o : layer.node->overrides)
            overrides_.push_back({layer.tpl, layer.referenceRoot, &o, layer.chain->size()});
}

void TemplateInstantiator::CollectLayers(GameObject* object, const Template& tpl,
                                         const TemplateNode& node, GameObject* referenceRoot,
                                         const std::vector<const Template*>& chain,
                                         std::vector<Layer>& layers) {
    if (!node.nested.empty()) {
        auto where = [&] {
            return "template " + Quoted(tpl.path()) + ": object " +
                   Quoted(RelativePath(object, referenceRoot)) + " nests template " +
                   Quoted(node.nested);
        };
        std::shared_ptr<const Template> nested = Templates::Load(node.nested);
        if (!nested) {
            if (Templates::Exists(node.nested))
                tpl.Report(where() +
                           ", which does not load (see its own log line); the object is "
                           "kept without it");
            else
                tpl.Report(where() + ", which does not exist (no file " +
                           Resources::DisplayName(node.nested, ".prefab") +
                           "); the object is kept without it");
        } else if (std::find(chain.begin(), chain.end(), nested.get()) != chain.end()) {
            std::string cycle;
            for (const Template* t : chain)
                cycle += t->path() + " -> ";
            tpl.Report(where() + ", which contains itself (nesting cycle " + cycle +
                       nested->path() + "); the nested template is skipped here");
        } else if (std::find(outer_.begin(), outer_.end(), nested->path()) != outer_.end()) {
            std::string cycle = Trail(outer_);
            for (const Template* t : chain)
                cycle += t->path() + " -> ";
            tpl.Report(where() + ", which is being created around it (" + cycle + nested->path() +
                       ": a component's Awake creates this template, which would never end); "
                       "the nested template is skipped here");
        } else {
            chains_.push_back(chain);
            chains_.back().push_back(nested.get());
            used_.push_back(nested);
            CollectLayers(object, *nested, nested->root(), object, chains_.back(), layers);
        }
    }
    layers.push_back({&tpl, &node, referenceRoot, &chain});
}

void TemplateInstantiator::ApplyHeader(const Layer& layer, bool first, GameObject* object) {
    const TemplateNode& node = *layer.node;
    if (node.name)
        object->SetName(*node.name);
    else if (first && &node == &layer.tpl->root())
        object->SetName(layer.tpl->DefaultName());
    if (node.tag) object->SetTag(*node.tag);
    if (node.active) object->SetActive(*node.active);
    node.rect.ApplyTo(*object->rectTransform());
}

void TemplateInstantiator::AddComponents(const Layer& layer, GameObject* object) {
    for (const TemplateComponent& c : layer.node->components) {
        const ComponentClass* cls = ComponentRegistry::Find(c.type);
        if (!cls) {
            layer.tpl->Report("template " + Quoted(layer.tpl->path()) + ": object " +
                              Quoted(RelativePath(object, layer.referenceRoot)) +
                              " has unknown component class `" + c.type +
                              "`; register the class with ComponentRegistry::Register or fix "
                              "the name (component skipped)");
            continue;
        }
        Component* component = object->AddComponent(cls->create());
        if (c.enabled) component->SetEnabled(*c.enabled);
        if (!c.properties.empty())
            properties_.push_back({layer.tpl, layer.referenceRoot, component, cls, &c.properties});
    }
}

void TemplateInstantiator::ApplyOverride(const OverrideJob& job) {
    const TemplateOverride& o = *job.override;
    const Template& tpl = *job.tpl;
    GameObject* target = FindObject(job.referenceRoot, o.path);
    if (!target) {
        tpl.Report("template " + Quoted(tpl.path()) + " has no object " + Quoted(o.path) +
                   " for the override of `" + o.type + "` (skipped)");
        return;
    }
    Component* component = FindComponent(target, o.type, nullptr);
    const ComponentClass* cls = ComponentRegistry::Find(o.type);
    if (cls && component && !cls->isInstance(component))
        cls = ComponentRegistry::ClassOf(component);
    if (!component || !cls) {
        tpl.Report("template " + Quoted(tpl.path()) + " has no component `" + o.type + "` on " +
                   Quoted(RelativePath(target, job.referenceRoot)) + " for an override (skipped)");
        return;
    }
    ReadProperties(tpl, job.referenceRoot, component, *cls, o.properties);
}

void TemplateInstantiator::ReadProperties(const Template& tpl, GameObject* referenceRoot,
                                          Component* component, const ComponentClass& cls,
                                          const json& properties) {
    auto where = [&] {
        return "template " + Quoted(tpl.path()) + ": object " +
               Quoted(RelativePath(component->gameObject(), referenceRoot)) + ", component `" +
               cls.name + "`: ";
    };
    for (auto it = properties.begin(); it != properties.end(); ++it)
        if (!IsComment(it.key()) && !cls.type->FindField(it.key()))
            tpl.Report(where() + "no property `" + it.key() + "` (skipped)");

    JsonReadContext context;
    context.resolveReference = [&](const TypeInfo& type, void* field, const json& value,
                                   const std::string& place) {
        Resolve(tpl, referenceRoot, component, cls, type, field, value, place);
    };
    ReadJson(*cls.type, cls.fields(component), properties, context);
    for (const std::string& error : context.errors)
        tpl.Report(where() + error + " (skipped)");
}

void TemplateInstantiator::Resolve(const Template& tpl, GameObject* referenceRoot,
                                   const Component* owner, const ComponentClass& cls,
                                   const TypeInfo& type, void* field, const json& value,
                                   const std::string& place) {
    auto forField = [&] { return " for field `" + place + "` of `" + cls.name + "`"; };
    auto tplName = [&] { return "template " + Quoted(tpl.path()); };
    bool objectField = type.kind == TypeKind::ObjectRef;
    if (value.is_null()) {
        if (objectField)
            *static_cast<Ref<GameObject>*>(field) = nullptr;
        else
            type.setComponent(field, nullptr);
        return;
    }
    if (!value.is_string()) {
        tpl.Report(tplName() + ": object " +
                   Quoted(RelativePath(owner->gameObject(), referenceRoot)) + ": field `" + place +
                   "` of `" + cls.name +
                   "` takes a path such as \"Body/Label\" or \"Body/Label:Text\", got " +
                   JsonKindName(value) + " (skipped)");
        return;
    }
    std::string_view path = value.get_ref<const std::string&>(), typeName;
    if (size_t colon = path.rfind(':'); colon != std::string_view::npos) {
        typeName = path.substr(colon + 1);
        path = path.substr(0, colon);
    }
    GameObject* target = FindObject(referenceRoot, path);
    if (!target) {
        tpl.Report(tplName() + " has no object " + Quoted(std::string(path)) + forField());
        return;
    }
    if (objectField) {
        if (!typeName.empty()) {
            tpl.Report(tplName() + ": field `" + place + "` of `" + cls.name +
                       "` holds an object, so its path takes no \":" + std::string(typeName) +
                       "\" (skipped)");
            return;
        }
        *static_cast<Ref<GameObject>*>(field) = target;
        return;
    }
    Component* component = FindComponent(target, typeName, &type);
    if (!component) {
        if (typeName.empty())
            tpl.Report(tplName() + ": object " + Quoted(std::string(path)) +
                       " has no component that field `" + place + "` of `" + cls.name +
                       "` can hold (skipped)");
        else
            tpl.Report(tplName() + " has no component `" + std::string(typeName) + "` on " +
                       Quoted(std::string(path)) + forField() + " (or the field cannot hold one)");
        return;
    }
    type.setComponent(field, component);
}

}  // namespace Engine
