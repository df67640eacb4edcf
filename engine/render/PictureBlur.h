#pragma once
// Gaussian blur of a picture, as the UI's blur material asks for ("_BlurSize"): a separable
// filter over premultiplied colour (so transparent pixels do not darken the edges), sampling
// clamped at the borders. The result has a new id and the same size, except for pictures longer
// than kMaxBlurSide on a side: they are first reduced (averaging whole blocks of pixels) to at
// most that and blurred at the reduced size with the radius reduced alike. A blurred picture is
// soft anyway, and the filter's buffers (32 bytes a pixel) stay small.
#include "engine/core/Picture.h"

namespace Engine {

// Largest standard deviation honoured; beyond it the picture is as good as one flat colour and
// the cost would grow with the radius for nothing.
constexpr float kMaxBlurRadius = 32.0f;

constexpr int kMaxBlurSide = 1024;

// `radius` is the standard deviation in picture pixels; <= 0 copies the picture unchanged.
Picture BlurPicture(const Picture& picture, float radius);

// A copy whose four corners are cut round with `radius` picture pixels (at most half the
// shorter side): alpha outside the quarter circles is 0, with a one-pixel antialiased edge.
// The copy has a new id; <= 0 copies the picture unchanged.
Picture RoundPictureCorners(const Picture& picture, float radius);

}  // namespace Engine
