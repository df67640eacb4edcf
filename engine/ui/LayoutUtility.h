#pragma once
// Reads the layout sizes of an object from its layout elements. Axis 0 is horizontal, 1 vertical.
// Per property, the enabled elements with the highest priority that have an opinion (>= 0) win;
// among those the largest value. Preferred sizes are never below the minimum.
#include <cstdint>

#include "engine/core/GameObject.h"

namespace Engine {

class ILayoutGroup;
class RectTransform;

// Set by every class that implements ILayoutGroup, so that EnabledGroup passes over the objects
// that never had one.
constexpr uint32_t kLayoutGroupTrait = 1u << 2;

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    // 0 when no element asks to grow.
    static float GetFlexibleSize(const RectTransform* rect, int axis);

    static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }

    // The three sizes along `axis` as the layout pass last measured them; measured now (and
    // kept) when the node was marked since. Layout groups read their children through this, so a
    // child whose text did not change is not measured again.
    struct Sizes {
        float min = 0, preferred = 0, flexible = 0;
        bool operator==(const Sizes&) const = default;
    };
    static Sizes CachedSizes(RectTransform* rect, int axis);
    // Measures now and keeps the result for CachedSizes.
    static Sizes MeasureAndKeep(RectTransform* rect, int axis);

    // Sets layout bits (LayoutState.h) on `object` and lists it in its parent's list of
    // children with work. Every place that sets bits goes through here.
    static void AddBits(GameObject* object, uint32_t bits);

    // Whether a child takes part in its parent's layout group: active and not ignoring layout.
    static bool TakesPartInLayout(const GameObject* child);
    // The object's enabled layout group, if any. Most objects never had a group: they answer
    // without a look at their components.
    static ILayoutGroup* EnabledGroup(const GameObject* object) {
        if (!object || !(object->componentTraits() & kLayoutGroupTrait)) return nullptr;
        return FindEnabledGroup(object);
    }
    // Whether the object has an enabled layout controller (a group or a self controller).
    static bool HasController(const GameObject* object);

private:
    static ILayoutGroup* FindEnabledGroup(const GameObject* object);
};

}  // namespace Engine
