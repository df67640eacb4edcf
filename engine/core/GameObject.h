#pragma once
// A node of the scene tree: name, tag, active flag, a RectTransform, components and children. The
// World owns root objects; an object owns its components and children.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CastCache.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {

class RectTransform;
class World;

class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    // Render layer, 0 to 31: a camera draws the object when the layer's bit is in its culling
    // mask. Values outside the range are refused with a log line.
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    RectTransform* rectTransform() const { return rect_; }

    GameObject* parent() const { return parent_; }
    // Moves this object under `parent` (null: to the scene root), appended as the last child.
    void SetParent(GameObject* parent);
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t index) const;
    // Makes room for this many components (the rect counts) and children, for a builder that
    // knows how many are coming (a template instance), so the lists are allocated once.
    void Reserve(size_t components, size_t children);
    int GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Finds a descendant by a "A/B/C" path of child names.
    GameObject* Find(std::string_view path) const;
    // "Root/Child/Leaf", for log lines.
    std::string Path() const;

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto owned = std::unique_ptr<T>(new T(std::forward<A>(args)...));
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = CachedCast<T>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const {
        for (auto* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The traits of every component ever attached, or'ed together (never cleared: a removed
    // component may leave its bits). A clear bit tells a module without a scan that no
    // component of that family is here.
    uint32_t componentTraits() const { return componentTraits_; }

    World* world() const { return world_; }
    bool destroyPending() const { return destroyPending_; }

private:
    friend class World;
    friend class Component;
    GameObject(World* world, std::string name);

    void Attach(std::unique_ptr<Component> component);
    // Brings activeInHierarchy up to date below a change of this object's or its parent's
    // active flag, waking or disabling components on the way.
    void RefreshActive(bool parentActive);
    void RefreshActiveTree(bool parentActive, bool parentConstructing);
    // This object or an ancestor is a tree under construction (lifecycle calls wait).
    bool UnderConstruction() const;
    void AwakeTree();

    World* world_;
    uint32_t componentTraits_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool constructing_ =
        false;  // a template is being built: lifecycle waits for FinishConstruction
    bool keepOnSceneChange_ = false;
    GameObject* parent_ = nullptr;
    RectTransform* rect_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

// Asked for every component of every phase, event and layout walk: kept inline.
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy_ && !destroyPending_;
}

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

}  // namespace Engine
