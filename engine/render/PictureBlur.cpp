/*
 * Softens a picture with a Gaussian blur and cuts rounded corners into its alpha channel, in each
 * case returning a new picture and leaving the input alone. BlurPicture shrinks an oversized
 * picture with Reduce, turns the bytes into premultiplied floats, runs BlurPass along rows and
 * then columns with one GaussianKernel, and converts back to straight-alpha bytes. Premultiplying
 * keeps the hidden colour of transparent pixels from bleeding into visible neighbours.
 * RoundPictureCorners works on its own and scales alpha bytes without touching colour.
 */
#include "engine/render/PictureBlur.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// The kernel reaches three sigmas to each side: sigma 2 gives half 6 and 13 weights. `sigma` is a
// divisor and must be above 0, which BlurPicture checks before calling.
std::vector<float> GaussianKernel(float sigma) {
    const int half = static_cast<int>(std::ceil(sigma * 3));
    std::vector<float> k(static_cast<size_t>(half) * 2 + 1);
    float sum = 0;
    for (int i = -half; i <= half; ++i) {
        const float w = std::exp(-(i * i) / (2 * sigma * sigma));
        k[i + half] = w;
        sum += w;
    }
    // Weights that sum to 1 keep a flat area at its own colour and alpha.
    for (float& w : k)
        w /= sum;
    return k;
}

// One pass along rows (`step` 1) or columns (`step` width) of premultiplied RGBA floats.
void BlurPass(const std::vector<float>& in, std::vector<float>& out, int width, int height,
              bool horizontal, const std::vector<float>& kernel) {
    // `in` and `out` must be different buffers, because later pixels still read the unblurred
    // values of earlier ones.
    const int half = static_cast<int>(kernel.size() / 2);
    const int length = horizontal ? width : height;
    const int lines = horizontal ? height : width;
    for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < length; ++i) {
            float acc[4] = {0, 0, 0, 0};
            for (int k = -half; k <= half; ++k) {
                // Samples past an end repeat the edge pixel, so borders do not fade out.
                const int j = std::clamp(i + k, 0, length - 1);
                const size_t px = horizontal ? static_cast<size_t>(line) * width + j
                                             : static_cast<size_t>(j) * width + line;
                const float w = kernel[k + half];
                for (int c = 0; c < 4; ++c)
                    acc[c] += in[px * 4 + c] * w;
            }
            const size_t px = horizontal ? static_cast<size_t>(line) * width + i
                                         : static_cast<size_t>(i) * width + line;
            for (int c = 0; c < 4; ++c)
                out[px * 4 + c] = acc[c];
        }
    }
}

// `picture` reduced by `factor` on both sides: each output pixel averages a block of
// factor x factor pixels (fewer at the right and bottom edges), over premultiplied colour.
Picture Reduce(const Picture& picture, int factor) {
    Picture out;
    // Rounding up keeps the remainder: width 10 with factor 4 gives 3 columns, the last averaging
    // 2 pixels across. No block is empty, so `count` is at least 1.
    out.width = (picture.width + factor - 1) / factor;
    out.height = (picture.height + factor - 1) / factor;
    out.source = picture.source;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (int oy = 0; oy < out.height; ++oy) {
        for (int ox = 0; ox < out.width; ++ox) {
            double acc[4] = {0, 0, 0, 0};
            int count = 0;
            for (int y = oy * factor; y < std::min(picture.height, (oy + 1) * factor); ++y) {
                for (int x = ox * factor; x < std::min(picture.width, (ox + 1) * factor); ++x) {
                    const uint8_t* p =
                        &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
                    const double alpha = p[3] / 255.0;
                    for (int c = 0; c < 3; ++c)
                        acc[c] += p[c] * alpha;
                    acc[3] += alpha;
                    ++count;
                }
            }
            uint8_t* o = &out.rgba[(static_cast<size_t>(oy) * out.width + ox) * 4];
            // Dividing by the summed alpha restores straight colour: one opaque pixel of red 255
            // among three transparent ones gives red 255 and alpha 64.
            for (int c = 0; c < 3; ++c)
                o[c] = static_cast<uint8_t>(
                    std::clamp(std::lround(acc[3] > 0 ? acc[c] / acc[3] : 0), 0L, 255L));
            o[3] = static_cast<uint8_t>(std::clamp(std::lround(acc[3] / count * 255), 0L, 255L));
        }
    }
    return out;
}

}  // namespace

Picture BlurPicture(const Picture& picture, float radius) {
    const int longest = std::max(picture.width, picture.height);
    if (longest > kMaxBlurSide && radius > 0 &&
        picture.rgba.size() >= static_cast<size_t>(picture.width) * picture.height * 4) {
        // The factor is rounded up, so the reduced picture fits the limit and the recursion goes
        // one level deep. The radius shrinks with the picture, and the result stays at the reduced
        // size.
        const int factor = (longest + kMaxBlurSide - 1) / kMaxBlurSide;
        return BlurPicture(Reduce(picture, factor), radius / static_cast<float>(factor));
    }
    Picture out;
    out.width = picture.width;
    out.height = picture.height;
    out.source = picture.source;
    const size_t pixels = picture.Empty() ? 0 : static_cast<size_t>(picture.width) * picture.height;
    if (pixels == 0 || picture.rgba.size() < pixels * 4) {
        out.rgba = picture.rgba;
        return out;
    }
    const float sigma = std::min(radius, kMaxBlurRadius);
    // Written as a negation so that a NaN radius also returns the unblurred pixels.
    if (!(sigma > 0)) {
        out.rgba = picture.rgba;
        return out;
    }

    std::vector<float> a(pixels * 4), b(pixels * 4);
    for (size_t p = 0; p < pixels; ++p) {
        const float alpha = picture.rgba[p * 4 + 3] / 255.0f;
        for (int c = 0; c < 3; ++c)
            a[p * 4 + c] = picture.rgba[p * 4 + c] * alpha;
        a[p * 4 + 3] = alpha;
    }
    const std::vector<float> kernel = GaussianKernel(sigma);
    // Two one-dimensional passes equal the full two-dimensional blur at far less cost: 26 samples
    // per pixel instead of 169 for sigma 2. The second pass leaves the result in `a`.
    BlurPass(a, b, picture.width, picture.height, true, kernel);
    BlurPass(b, a, picture.width, picture.height, false, kernel);

    out.rgba.resize(pixels * 4);
    for (size_t p = 0; p < pixels; ++p) {
        const float alpha = a[p * 4 + 3];
        for (int c = 0; c < 3; ++c) {
            const float v = alpha > 0 ? a[p * 4 + c] / alpha : 0;
            out.rgba[p * 4 + c] = static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
        }
        out.rgba[p * 4 + 3] = static_cast<uint8_t>(std::clamp(std::lround(alpha * 255), 0L, 255L));
    }
    return out;
}

Picture RoundPictureCorners(const Picture& picture, float radius) {
    Picture out = picture;
    // The copy carries the source's id, but its pixels are about to differ.
    out.id = Picture::NewId();
    // Capped at half the shorter side so that neighbouring corner circles cannot overlap.
    const float r =
        std::min(radius, 0.5f * static_cast<float>(std::min(picture.width, picture.height)));
    if (!(r > 0) || out.rgba.size() < static_cast<size_t>(out.width) * out.height * 4) return out;
    const int reach = static_cast<int>(std::ceil(r));
    for (int y = 0; y < out.height; ++y) {
        const bool top = y < reach, bottom = y >= out.height - reach;
        if (!top && !bottom) continue;
        // Distance of the pixel centre from the centre of its corner's circle, along each axis.
        const float dy = top ? r - (static_cast<float>(y) + 0.5f)
                             : static_cast<float>(y) + 0.5f - (static_cast<float>(out.height) - r);
        for (int x = 0; x < out.width; ++x) {
            const bool left = x < reach, right = x >= out.width - reach;
            if (!left && !right) continue;
            const float dx =
                left ? r - (static_cast<float>(x) + 0.5f)
                     : static_cast<float>(x) + 0.5f - (static_cast<float>(out.width) - r);
            // Beyond the circle's centre on either axis the edge is straight, so the pixel stays
            // whole.
            if (dx <= 0 || dy <= 0) continue;
            // Coverage falls from 1 to 0 over one pixel around the arc, which smooths it. With r =
            // 8, pixel (2, 2) is 7.78 from the centre and gets 0.72, so alpha 255 becomes 184;
            // pixel (0, 0) gets 0.
            const float coverage = std::clamp(r + 0.5f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            uint8_t& a = out.rgba[(static_cast<size_t>(y) * out.width + x) * 4 + 3];
            a = static_cast<uint8_t>(std::lround(a * coverage));
        }
    }
    return out;
}

}  // namespace Engine
