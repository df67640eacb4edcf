#pragma once
// Gaussian blur of a picture, as the UI's blur material asks for ("_BlurSize"): a separable
// filter over premultiplied colour (so transparent pixels do not darken the edges), sampling
// clamped at the borders. The result has the same size and a new id.
#include "engine/core/Picture.h"

namespace Engine {

// Largest standard deviation honoured; beyond it the picture is as good as one flat colour and
// the cost would grow with the radius for nothing.
constexpr float kMaxBlurRadius = 32.0f;

// `radius` is the standard deviation in picture pixels; <= 0 copies the picture unchanged.
Picture BlurPicture(const Picture& picture, float radius);

}  // namespace Engine
