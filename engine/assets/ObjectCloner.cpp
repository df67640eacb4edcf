/*
 * Copies a scene object with its subtree in two passes. Build walks the source tree, creates the
 * matching objects and components, fills in their plain values and records the source-to-copy
 * pairs in one Copy. Once the whole tree exists, CopyReferences goes over the recorded components
 * and redirects their reference fields through those maps. Both passes run between
 * BeginConstruction and FinishConstruction.
 */
#include "engine/assets/ObjectCloner.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

// The maps lead from source to copy and are complete only when the outermost Build call returns,
// so references cannot be resolved before that.
struct Copy {
    std::map<const GameObject*, GameObject*> objects;
    std::map<const Component*, Component*> components;
    // Each copied component with its source and class, for the references.
    std::vector<std::tuple<const Component*, Component*, const ComponentClass*>> made;
};

void CopyRect(const RectTransform& from, RectTransform& to) {
    to.SetAnchors(from.anchorMin(), from.anchorMax());
    to.SetPivot(from.pivot());
    to.SetSizeDelta(from.sizeDelta());
    to.SetAnchoredPosition3D(from.anchoredPosition3D());
    to.SetLocalScale(from.localScale());
}

void Build(World& world, const GameObject& source, GameObject* copy, Copy& state) {
    state.objects[&source] = copy;
    copy->SetTag(source.tag());
    CopyRect(*source.rectTransform(), *copy->rectTransform());
    for (const auto& component : source.components()) {
        // The copy already has its own rect, filled by CopyRect above, so the source's is skipped
        // here; a component waiting to be destroyed is not carried over.
        if (component.get() == source.rectTransform() || component->destroyPending()) continue;
        const ComponentClass* cls = ComponentRegistry::ClassOf(component.get());
        if (!cls) {
            Log::Error("clone of '" + source.Path() + "': its " +
                       std::string(component->TypeName()) +
                       " is not a registered component class and is left out");
            continue;
        }
        Component* made = copy->AddComponent(cls->create());
        // Values through the field table; references are set once every copy exists.
        JsonReadContext context;
        ReadJson(*cls->type, cls->fields(made), WriteJson(*cls->type, cls->fields(component.get())),
                 context);
        made->SetEnabled(component->enabled());
        state.components[component.get()] = made;
        state.made.emplace_back(component.get(), made, cls);
    }
    for (const auto& child : source.children()) {
        GameObject* childCopy = world.CreateGameObject(child->name(), copy);
        Build(world, *child, childCopy, state);
    }
    copy->SetActive(source.activeSelf());
}

// Points the reference fields of `to` at the copies of what `from`'s point at.
void CopyReferences(const TypeInfo& type, const void* from, void* to, const Copy& state) {
    switch (type.kind) {
        case TypeKind::ObjectRef: {
            GameObject* target = static_cast<const Ref<GameObject>*>(from)->Get();
            // A null target, or one outside the subtree, is not in the map, so the copy gets the
            // same pointer as the source.
            auto it = state.objects.find(target);
            *static_cast<Ref<GameObject>*>(to) = it == state.objects.end() ? target : it->second;
            return;
        }
        case TypeKind::ComponentRef: {
            Component* target = type.getComponent(from);
            auto it = state.components.find(target);
            type.setComponent(to, it == state.components.end() ? target : it->second);
            return;
        }
        case TypeKind::Struct:
            for (const FieldInfo* f : type.AllFields())
                CopyReferences(*f->type, f->Get(from), f->Get(to), state);
            return;
        case TypeKind::List: {
            // The two lists are walked in step up to the end of the shorter one: with 3 elements
            // in the source and 2 in the copy, only indices 0 and 1 are visited.
            const size_t n = std::min(type.listSize(from), type.listSize(to));
            for (size_t i = 0; i < n; ++i)
                CopyReferences(*type.element, type.listAt(const_cast<void*>(from), i),
                               type.listAt(to, i), state);
            return;
        }
        // Other kinds hold nothing to redirect; Build has already carried their values over.
        default:
            return;
    }
}

}  // namespace

GameObject* ObjectCloner::Clone(GameObject* source) {
    if (!source) return nullptr;
    World& world = *source->world();
    World::CurrentScope scope(world);
    GameObject* root = world.BeginConstruction(source->name(), source->parent());
    Copy state;
    Build(world, *source, root, state);
    for (const auto& [from, to, cls] : state.made)
        CopyReferences(*cls->type, cls->fields(const_cast<Component*>(from)), cls->fields(to),
                       state);
    // Must come after the references are set: the components wake once construction is finished
    // and would otherwise start with references that do not yet lead into the copy.
    world.FinishConstruction(root);
    return root;
}

}  // namespace Engine
