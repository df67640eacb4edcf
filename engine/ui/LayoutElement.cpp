/*
 * Applies a change of the ignore flag: an equal value does nothing, otherwise the object's layout
 * is marked dirty and then its parent's, if a parent, world and canvas system exist.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasSystem.h"

namespace Engine {

void LayoutElement::SetIgnoreLayout(bool v) {
    if (ignoreLayout_ == v) return;
    ignoreLayout_ = v;
    SetLayoutDirty();
    GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
    if (!parent || !parent->world()) return;
    if (auto* canvases = parent->world()->FindService<CanvasSystem>())
        canvases->MarkLayoutInputs(parent);
}

}  // namespace Engine
