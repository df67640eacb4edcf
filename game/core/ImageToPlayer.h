#pragma once
// The places of the nearby map. The game reads the numbers 3, 4 and 6 (the places with a
// background of their own); the names are those of the content format.
#include <cstdint>

#include "engine/core/Reflection.h"

enum class ImageToPlayer : int32_t {
    图片 = 0,
    无 = 1,
    无图 = 2,
    学校 = 3,
    家 = 4,
    污图片 = 5,
    兄弟家 = 6,
};

inline void ReflectEnum(Engine::TypeBuilder<ImageToPlayer>& t, ImageToPlayer*) {
    t.Name("ImageToPlayer")
        .Member("图片", 0)
        .Member("无", 1)
        .Member("无图", 2)
        .Member("学校", 3)
        .Member("家", 4)
        .Member("污图片", 5)
        .Member("兄弟家", 6);
}
