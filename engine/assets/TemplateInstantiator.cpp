/*
 * Builds live objects from a parsed template and its compiled plan. Run records the template's
 * path on a stack kept by the world, borrows the scratch lists of that depth and opens a
 * construction; Build then recurses through the tree, creating objects and components but only
 * queueing property reads and overrides. Those queues are worked off once the tree stands, so a
 * reference can point at an object created later than its owner. Finishing the construction can
 * run an Awake that starts another instantiation, which is why the path stack and scratch lists
 * are kept per depth. Problems go to the template's Report and the item is skipped.
 */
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
    // Names are prepended on the way up: for Label under Body the path is first "Label", then
    // "Body/Label". The walk also ends at a null parent, so an object that is not below `root`
    // gives its path from the top of its own tree.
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
    // An unregistered name leaves `cls` null, and then only the comparison with TypeName() below
    // can match. Components are tried in the order the object holds them, so the first match wins.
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

// The templates a world is instantiating right now, outermost first: the first `depth` of
// `paths` (the strings past it are kept for their storage). An instantiation can start another
// one before it ends (a component's Awake opening a screen), so a template that, when created,
// creates itself again is found here, however many instantiations the loop spans.
struct InstantiationStack final : WorldService {
    explicit InstantiationStack(World&) {}
    std::vector<std::string> paths;
    // Never more than paths.size(). Entries at or past it belong to instantiations that have ended
    // and must not take part in cycle checks.
    size_t depth = 0;
    // The lists of the instantiation at each depth.
    std::vector<std::unique_ptr<TemplateInstantiator::Scratch>> scratch;
};

// For the paths A and B with a count of 2 this gives "A -> B -> "; the trailing arrow lets the
// caller append the path that closes the cycle.
std::string Trail(const std::vector<std::string>& paths, size_t count) {
    std::string trail;
    for (size_t i = 0; i < count; ++i)
        trail += paths[i] + " -> ";
    return trail;
}

// Searches only the first `count` entries; a leftover path behind them would be taken for a cycle
// that does not exist.
bool Contains(const std::vector<std::string>& paths, size_t count, const std::string& path) {
    return std::find(paths.begin(), paths.begin() + static_cast<std::ptrdiff_t>(count), path) !=
           paths.begin() + static_cast<std::ptrdiff_t>(count);
}

// The last segment of a template's path, as Template::DefaultName() spells it.
std::string_view DefaultNameOf(const Template& tpl) {
    std::string_view path = tpl.path();
    size_t slash = path.rfind('/');
    // "UI/Common/Head" gives "Head"; a path without a slash is its own name.
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Clearing a vector keeps its capacity, which the next instantiation at this depth reuses. The
// lists of raw pointers are emptied before `used` and `plans`, whose release may free the
// templates and plans they point into.
void TemplateInstantiator::Scratch::Clear() {
    layers.clear();
    properties.clear();
    overrides.clear();
    chain.clear();
    used.clear();
    plans.clear();
}

TemplateInstantiator::TemplateInstantiator(World& world) : world_(world) {
    // The callback captures `this`, so a copied or moved instantiator would still resolve through
    // the original one. It takes its place from `reading_`, which ReadProperties has to set before
    // it applies a plan.
    context_.resolveReference = [this](const TypeInfo& type, void* field, const json& value,
                                       const std::string& place) {
        Resolve(*reading_.tpl, reading_.referenceRoot, reading_.component, *reading_.cls, type,
                field, value, place);
    };
}

// Returns null only when `tpl` is already being instantiated further out in this world; problems
// found later still give a root. An Awake that creates templates through Templates::Instantiate
// gets its own TemplateInstantiator, so the members set here stay valid throughout.
GameObject* TemplateInstantiator::Run(const Template& tpl, GameObject* parent) {
    InstantiationStack& stack = world_.Service<InstantiationStack>();
    // Checked before anything is pushed, so the early return leaves the stack as it was.
    if (Contains(stack.paths, stack.depth, tpl.path())) {
        tpl.Report("template " + Quoted(tpl.path()) +
                   " is created again while it is being created (" +
                   Trail(stack.paths, stack.depth) + tpl.path() +
                   ": a component's Awake or a nested template creates it, which would never "
                   "end); the inner instance is skipped");
        return nullptr;
    }
    running_ = &stack.paths;
    // Taken before this template is pushed, so checks against the first `outer_` paths cover the
    // enclosing instantiations only. A template nesting itself within this run is found by InChain
    // instead.
    outer_ = stack.depth;
    // Depth grows by one at a time, so one new entry is enough. The Scratch sits behind a pointer
    // because deeper instantiations may grow this vector while the references taken below are in
    // use.
    if (stack.scratch.size() <= outer_) stack.scratch.push_back(std::make_unique<Scratch>());
    scratch_ = stack.scratch[outer_].get();
    std::vector<PropertyJob>& properties = scratch_->properties;
    std::vector<OverrideJob>& overrides = scratch_->overrides;
    if (stack.paths.size() == stack.depth)
        stack.paths.push_back(tpl.path());
    else
        stack.paths[stack.depth] = tpl.path();
    // Raised before the build and lowered after FinishConstruction, so an Awake that creates this
    // template again finds its path on the stack, and one that creates another template gets the
    // next scratch set.
    ++stack.depth;

    // Held until the end of the run: layers and queued jobs keep raw pointers into the plan, which
    // must survive even if the template's own plan is replaced meanwhile.
    std::shared_ptr<TemplatePlan> plan = tpl.Plan();
    const TemplateNode& node = tpl.root();
    GameObject* root = world_.BeginConstruction(node.name.value_or(plan->defaultName), parent);
    scratch_->chain.push_back({&tpl, kNoLink, 1});
    Build(root, tpl, node, plan->root, root, 0);
    for (const PropertyJob& job : properties)
        ReadProperties(*job.tpl, job.referenceRoot, job.component, *job.properties);
    // Depth counts files from the outermost, which is 1, so depths 1, 3, 2 run as 3, 2, 1 and the
    // outermost file writes last. The sort must be stable: overrides of equal depth keep their
    // queued order, and the later one wins.
    std::stable_sort(overrides.begin(), overrides.end(),
                     [](const OverrideJob& a, const OverrideJob& b) { return a.depth > b.depth; });
    for (const OverrideJob& job : overrides)
        ApplyOverride(job);
    world_.FinishConstruction(root);
    // Awake may have started instantiations of its own; they have all ended by now, and `stack`
    // is still the world's (it keeps each service behind a pointer).
    scratch_->Clear();
    --stack.depth;
    return root;
}

// Fills one existing object and recurses for its children. `node` and `plan` describe the same
// place and are walked by the same indices. The layer stack has its entry size again on return,
// which lets the caller go on using its own layers.
void TemplateInstantiator::Build(GameObject* object, const Template& tpl, const TemplateNode& node,
                                 TemplatePlan::Node& plan, GameObject* referenceRoot,
                                 size_t chain) {
    std::vector<Layer>& layers = scratch_->layers;
    const size_t first = layers.size();
    CollectLayers(object, tpl, node, plan, referenceRoot, chain);
    const size_t end = layers.size();
    // Starts from the components the object already has. With one present, two from a nested root
    // and one from the nesting file, room is made for four.
    size_t components = object->components().size(), children = 0;
    for (size_t i = first; i < end; ++i) {
        components += layers[i].node->components.size();
        children += layers[i].node->children.size();
    }
    object->Reserve(components, children);
    // Layers run from the innermost nested root to the file that wrote the object, so a value set
    // by the nesting file replaces the nested one.
    for (size_t i = first; i < end; ++i)
        ApplyHeader(layers[i], i == first, object);
    // Components of all layers are added before any child is created; since Awake follows creation
    // order, an object's components wake before its children's.
    for (size_t i = first; i < end; ++i)
        AddComponents(layers[i], object);
    for (size_t i = first; i < end; ++i) {
        // A copy: the children's layers grow the stack, which may move it.
        const Layer layer = layers[i];
        for (size_t c = 0; c < layer.node->children.size(); ++c) {
            // This reference may be held across the recursion, because it points into the plan's
            // tree and not into the layer stack.
            TemplatePlan::Node& childPlan = layer.plan->children[c];
            GameObject* childObject = world_.CreateGameObject(childPlan.createName, object);
            Build(childObject, *layer.tpl, layer.node->children[c], childPlan, layer.referenceRoot,
                  layer.chain);
        }
    }
    // Queued after the children are built, so among overrides of equal depth those written on a
    // descendant come first and those written on this object have the last word.
    for (size_t i = first; i < end; ++i) {
        const Layer& layer = layers[i];
        for (size_t o = 0; o < layer.node->overrides.size(); ++o)
            scratch_->overrides.push_back({layer.tpl, layer.referenceRoot,
                                           &layer.node->overrides[o], &layer.plan->overrides[o],
                                           scratch_->chain[layer.chain].depth});
    }
    layers.resize(first);
}

// Pushes the layers of one object, recursing into the nested template before adding its own. If A
// nests B and B's root nests C, the order is C, B, A.
void TemplateInstantiator::CollectLayers(GameObject* object, const Template& tpl,
                                         const TemplateNode& node, TemplatePlan::Node& plan,
                                         GameObject* referenceRoot, size_t chain) {
    if (!node.nested.empty()) {
        auto where = [&] {
            return "template " + Quoted(tpl.path()) + ": object " +
                   Quoted(RelativePath(object, referenceRoot)) + " nests template " +
                   Quoted(node.nested);
        };
        // A nested template that loaded stays what the cache holds until the cache is cleared,
        // which makes a new plan.
        std::shared_ptr<const Template> nested = plan.nested.lock();
        if (!nested) {
            nested = Templates::Load(node.nested);
            plan.nested = nested;
        }
        // Load gives null both for a missing file and for one that does not parse; Exists tells
        // them apart so that the message fits.
        if (!nested) {
            if (Templates::Exists(node.nested))
                tpl.Report(where() +
                           ", which does not load (see its own log line); the object is "
                           "kept without it");
            else
                tpl.Report(where() + ", which does not exist (no file " +
                           Resources::DisplayName(node.nested, ".prefab") +
                           "); the object is kept without it");
        } else if (InChain(chain, nested.get())) {
            tpl.Report(where() + ", which contains itself (nesting cycle " + ChainText(chain) +
                       nested->path() + "); the nested template is skipped here");
        } else if (Contains(*running_, outer_, nested->path())) {
            // Joins the enclosing instantiations with the files nested in this one. If an Awake in
            // A opens B and B nests A, the text reads "A -> B -> A".
            std::string cycle = Trail(*running_, outer_) + ChainText(chain);
            tpl.Report(where() + ", which is being created around it (" + cycle + nested->path() +
                       ": a component's Awake creates this template, which would never end); "
                       "the nested template is skipped here");
        } else {
            // Links are addressed by index because the chain may move as it grows. They are not
            // removed when a nested template is done, since layers and overrides look up their
            // depth through them later.
            const size_t link = scratch_->chain.size();
            scratch_->chain.push_back({nested.get(), chain, scratch_->chain[chain].depth + 1});
            std::shared_ptr<TemplatePlan> nestedPlan = nested->Plan();
            // Both references are taken before the shared pointers are moved into the scratch
            // lists. Moving a shared pointer leaves the object it owns in place, so they stay
            // valid.
            TemplatePlan::Node& nestedRoot = nestedPlan->root;
            const Template& nestedTemplate = *nested;
            scratch_->used.push_back(std::move(nested));
            scratch_->plans.push_back(std::move(nestedPlan));
            // The nesting object is also the reference root here, as paths in the nested file
            // start at that file's own root.
            CollectLayers(object, nestedTemplate, nestedTemplate.root(), nestedRoot, object, link);
        }
    }
    // Reached after a failed or skipped nesting too, which is how the object keeps the members
    // written beside the nested template.
    scratch_->layers.push_back({&tpl, &node, &plan, referenceRoot, chain});
}

// Follows the outer links only, so nesting the same template twice side by side is no cycle; only
// a file that encloses this place counts.
bool TemplateInstantiator::InChain(size_t chain, const Template* tpl) const {
    for (size_t link = chain; link != kNoLink; link = scratch_->chain[link].outer)
        if (scratch_->chain[link].tpl == tpl) return true;
    return false;
}

std::string TemplateInstantiator::ChainText(size_t chain) const {
    std::vector<const Template*> files;
    for (size_t link = chain; link != kNoLink; link = scratch_->chain[link].outer)
        files.push_back(scratch_->chain[link].tpl);
    std::string text;
    for (auto it = files.rbegin(); it != files.rend(); ++it)
        text += (*it)->path() + " -> ";
    return text;
}

void TemplateInstantiator::ApplyHeader(const Layer& layer, bool first, GameObject* object) {
    const TemplateNode& node = *layer.node;
    // The object was created with a name; it is set only where a layer gives another.
    if (node.name) {
        if (object->name() != *node.name) object->SetName(*node.name);
    } else if (first && &node == &layer.tpl->root()) {
        // A child that nests "UI/Common/Head", with no name in either file, becomes "Head" here.
        // The nesting file's layer is not the first and leaves that name alone unless it gives
        // one.
        std::string_view name = DefaultNameOf(*layer.tpl);
        if (object->name() != name) object->SetName(std::string(name));
    }
    if (node.tag && object->tag() != *node.tag) object->SetTag(*node.tag);
    if (node.layer) object->SetLayer(*node.layer);
    if (node.active) object->SetActive(*node.active);
    node.rect.ApplyTo(*object->rectTransform());
}

void TemplateInstantiator::AddComponents(const Layer& layer, GameObject* object) {
    for (size_t i = 0; i < layer.node->components.size(); ++i) {
        const TemplateComponent& c = layer.node->components[i];
        const TemplatePlan::Component& compiled = layer.plan->components[i];
        if (!compiled.cls) {
            layer.tpl->Report("template " + Quoted(layer.tpl->path()) + ": object " +
                              Quoted(RelativePath(object, layer.referenceRoot)) +
                              " has unknown component class `" + c.type +
                              "`; register the class with ComponentRegistry::Register or fix "
                              "the name (component skipped)");
            continue;
        }
        Component* component = object->AddComponent(compiled.cls->create());
        if (c.enabled) component->SetEnabled(*c.enabled);
        // Only queued, because the paths in these properties may name objects that do not exist
        // yet. The pointer into the plan holds because the plan is kept alive for the whole run.
        if (compiled.hasProperties)
            scratch_->properties.push_back(
                {layer.tpl, layer.referenceRoot, component, &compiled.properties});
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
    // The component may have matched by its TypeName() alone without being an instance of the
    // class registered under that name. The class that fits the component is used then, since its
    // fields are read from that component.
    if (cls && component && !cls->isInstance(component))
        cls = ComponentRegistry::ClassOf(component);
    if (!component || !cls) {
        tpl.Report("template " + Quoted(tpl.path()) + " has no component `" + o.type + "` on " +
                   Quoted(RelativePath(target, job.referenceRoot)) + " for an override (skipped)");
        return;
    }
    ReadProperties(tpl, job.referenceRoot, component,
                   TemplatePlan::For(*job.properties, *cls, o.properties));
}

void TemplateInstantiator::ReadProperties(const Template& tpl, GameObject* referenceRoot,
                                          Component* component,
                                          const TemplatePlan::Properties& properties) {
    const ComponentClass& cls = *properties.cls;
    auto where = [&] {
        return "template " + Quoted(tpl.path()) + ": object " +
               Quoted(RelativePath(component->gameObject(), referenceRoot)) + ", component `" +
               cls.name + "`: ";
    };
    for (const std::string& key : properties.unknown)
        tpl.Report(where() + "no property `" + key + "` (skipped)");

    // Must be set before Apply, which calls back into Resolve for reference fields. The error list
    // is shared by all reads, so it is emptied to keep earlier messages from being reported for
    // this component.
    reading_ = {&tpl, referenceRoot, component, &cls};
    context_.errors.clear();
    properties.read.Apply(cls.fields(component), context_);
    for (const std::string& error : context_.errors)
        tpl.Report(where() + error + " (skipped)");
}

// Paths start at `referenceRoot`, not at `owner`, which serves only to name the place in a
// message. On a problem the field is left untouched; only an explicit null clears it.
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
    // Splits at the last colon: "Body/Label:Text" gives the path "Body/Label" and the type "Text".
    // ":Text" leaves an empty path, meaning the file's root, and "Body/Label:" counts as having no
    // type.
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
    // Passing the field's type skips components the field cannot hold, so "Body/Label" alone picks
    // the first that fits, and a named type has to satisfy both conditions.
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
