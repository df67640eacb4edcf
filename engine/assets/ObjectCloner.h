#pragma once
// Copies of scene objects: the object and its subtree with their names, tags, active flags,
// rects and components, under the same parent, appended as its last child. Components are made
// through the component registry and get their field values through their field tables; a
// reference to an object or component inside the copied subtree points to its copy, any other
// reference to the same object as before. The copy's components wake once the whole copy is
// built, as an instantiated template's do. A component whose class is not registered cannot be
// copied: it is left out with one log line.
namespace Engine {

class GameObject;

class ObjectCloner {
public:
    // Null for a null source.
    static GameObject* Clone(GameObject* source);
};

}  // namespace Engine
