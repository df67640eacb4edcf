#pragma once
// What a module above the core (the UI's canvas system) is told about changes to the scene, so
// that it can keep its own caches (layouts, draw lists, handler lists) up to date by change
// instead of walking the scene every frame. A world has at most one observer.
namespace Engine {

class Component;
class GameObject;
class RectTransform;

enum class RectChange {
    Position,  // the anchored position moved; the size stayed
    Shape,     // size delta, anchors or pivot: the size, or how it follows the parent, changed
    Scale,     // the local scale
};

class SceneObserver {
public:
    virtual void OnRectChanged(RectTransform& rect, RectChange change) = 0;
    // `object` was created, moved to another parent, reordered among its siblings, activated or
    // deactivated, or is about to be removed from its parent (its parent is still set).
    virtual void OnHierarchyChanged(GameObject& object) = 0;
    // `component` became active and enabled (OnEnable is next) or stopped being so (after
    // OnDisable).
    virtual void OnComponentEnabledChanged(Component& component, bool enabled) = 0;

protected:
    ~SceneObserver() = default;
};

}  // namespace Engine
