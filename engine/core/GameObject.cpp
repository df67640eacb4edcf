#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/StopRequest.h"
#include "engine/core/World.h"

namespace Engine {

GameObject::GameObject(World* world, std::string name) : world_(world), name_(std::move(name)) {
    // Room for the rect and two more components takes the allocator's smallest block, as room for
    // the rect alone would: most objects then never grow the list.
    components_.reserve(3);
    auto rect = std::unique_ptr<RectTransform>(new RectTransform());
    rect_ = rect.get();
    Attach(std::move(rect));
}

GameObject::~GameObject() {
    // Children and components go with their unique_ptrs; they unregister themselves.
    children_.clear();
    // Children are gone by now, so a descendant being torn down could still find this object's
    // components.
    components_.clear();
}

void GameObject::Reserve(size_t components, size_t children) {
    components_.reserve(components);
    children_.reserve(children);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    if (raw) Attach(std::move(component));
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    // Owner, sequence number and traits are settled before Register and Awake, so both meet a
    // fully introduced component.
    c->sequence_ = world_->nextSequence_++;
    c->LearnClass();
    componentTraits_ |= c->traits_;
    components_.push_back(std::move(component));
    world_->Register(c);
    // The component stays registered but asleep; AwakeTree or RefreshActiveTree wakes it later.
    if (!activeInHierarchy_ || UnderConstruction()) return;
    // Set before the call, so that an activation triggered from inside Awake does not wake the
    // component a second time.
    c->awoken_ = true;
    c->Awake();
    // Awake may have disabled the component, switched the object off or already caused the enable
    // call, so the state is read afresh.
    if (c->enabled_ && !c->enableNotified_ && activeInHierarchy_ && !c->destroyPending_)
        c->NotifyEnable();
}

void GameObject::AwakeTree() {
    if (!activeInHierarchy_) return;
    // Walked by index with the size read each round, because Awake may add components and
    // reallocate the vector.
    for (size_t i = 0; i < components_.size(); ++i) {
        // A stop request leaves the rest of a large scene asleep: the run is ending, and the
        // shutdown only disables and destroys what woke.
        if (StopRequest::Requested()) return;
        Component* c = components_[i].get();
        if (c->destroyPending_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (i < components_.size() && c->enabled_ && !c->enableNotified_ && activeInHierarchy_)
            c->NotifyEnable();
    }
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->AwakeTree();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("object '" + Path() + "': render layer " + std::to_string(layer) +
                   " is outside 0 to 31; the layer stays " + std::to_string(layer_));
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    // What the cameras draw changes as a change of the tree would.
    if (world_) world_->NotifyHierarchy(this);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
    world_->NotifyHierarchy(this);
}

bool GameObject::UnderConstruction() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o->constructing_) return true;
    return false;
}

void GameObject::RefreshActive(bool parentActive) {
    // Nothing below can change when this object's own result stays the same, so the walk is
    // skipped.
    if ((parentActive && activeSelf_) == activeInHierarchy_) return;
    RefreshActiveTree(parentActive, parent_ && parent_->UnderConstruction());
}

void GameObject::RefreshActiveTree(bool parentActive, bool parentConstructing) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Whether a tree under construction holds this object is handed down the walk, so a large
    // subtree does not look up its ancestors once per object.
    const bool constructing = parentConstructing || constructing_;
    if (!constructing) {
        Scheduler& scheduler = world_->scheduler();
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->destroyPending_) continue;
            if (now) {
                if (!c->awoken_) {
                    c->awoken_ = true;
                    c->Awake();
                }
                if (c->enabled_ && !c->enableNotified_ && activeInHierarchy_) c->NotifyEnable();
            } else {
                // Routines stop before the disable call, and also for components that were never
                // enabled.
                if (scheduler.routineCount()) scheduler.StopRoutines(c);
                if (c->enableNotified_) c->NotifyDisable();
            }
        }
    }
    // A child whose flag stays as it is (one switched off itself) keeps its subtree as it is.
    for (size_t i = 0; i < children_.size(); ++i) {
        GameObject* child = children_[i].get();
        if ((activeInHierarchy_ && child->activeSelf_) != child->activeInHierarchy_)
            child->RefreshActiveTree(activeInHierarchy_, constructing);
    }
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_) {
        SetAsLastSibling();
        return;
    }
    // Walks up from the new parent; meeting this object there would close a loop in the tree.
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("SetParent: '" + Path() + "' cannot become a child of its own descendant '" +
                       parent->Path() + "'");
            return;
        }
    }
    rect_->LeavePlacer();
    // Ownership is held here between the two lists. A null result means there is nothing to move,
    // and the parent link stays as it was.
    std::unique_ptr<GameObject> self = world_->Detach(this);
    if (!self) return;
    parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(self));
    else
        world_->roots_.push_back(std::move(self));
    // Needs the new parent_ in place, since it asks whether that parent is under construction.
    RefreshActive(parent ? parent->activeInHierarchy_ : true);
    rect_->SetSizeDelta(rect_->sizeDelta());  // the parent rect changed: bump the version
    world_->NotifyHierarchy(this);
}

GameObject* GameObject::GetChild(size_t index) const {
    if (index >= children_.size()) return nullptr;
    return children_[index].get();
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    // From the back: what moves is most often what came last (a row just added to a list).
    for (size_t i = list.size(); i-- > 0;)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(size_t index) {
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    int from = GetSiblingIndex();
    if (from < 0) return;
    // An index past the end means last. The position counts in the finished list: moving A to 2 in
    // A, B, C, D gives B, C, A, D.
    index = std::min(index, list.size() - 1);
    auto self = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    rect_->SetSizeDelta(rect_->sizeDelta());
    world_->NotifyHierarchy(this);
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(SIZE_MAX);
}
void GameObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// An empty path returns this object, and empty segments are skipped, so "A//B" equals "A/B". The
// first child with a matching name is taken without trying later namesakes.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty() && node) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (head.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& child : node->children_) {
            if (child->name_ == head && !child->destroyPending_) {
                next = child.get();
                break;
            }
        }
        node = next;
    }
    return const_cast<GameObject*>(node);
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (GameObject* p = parent_; p; p = p->parent_)
        path = p->name_ + "/" + path;
    return path;
}

}  // namespace Engine
