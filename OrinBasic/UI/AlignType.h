#pragma once
// How the number widgets line their digits up (the member names are the ones templates use).
#include "engine/core/Reflection.h"

namespace OrinBasic::UI {

// UINumber: digits against the right or the left end of its slots.
enum class AlignType { rihgt = 0, left = 1 };
// UINumberX: digits around the widget's origin.
enum class AlignTypeX { rihgt = 0, center = 1, left = 2 };

inline void ReflectEnum(Engine::TypeBuilder<AlignType>& t, AlignType*) {
    t.Name("AlignType").Member("rihgt", 0).Member("left", 1);
}
inline void ReflectEnum(Engine::TypeBuilder<AlignTypeX>& t, AlignTypeX*) {
    t.Name("AlignTypeX").Member("rihgt", 0).Member("center", 1).Member("left", 2);
}

}  // namespace OrinBasic::UI
