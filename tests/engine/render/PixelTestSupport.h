#pragma once
// Small helpers for image checks by region: solid pictures, pixel access and region statistics.
#include <array>
#include <cstdint>
#include <cstdlib>

#include "engine/core/Picture.h"

namespace Engine::test {

using Rgba = std::array<int, 4>;

inline Picture SolidPicture(int w, int h, Rgba c) {
    Picture p;
    p.width = w;
    p.height = h;
    p.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < p.rgba.size(); i += 4)
        for (int k = 0; k < 4; ++k)
            p.rgba[i + k] = static_cast<uint8_t>(c[k]);
    return p;
}

inline void SetPixel(Picture& p, int x, int y, Rgba c) {
    for (int k = 0; k < 4; ++k)
        p.rgba[(static_cast<size_t>(y) * p.width + x) * 4 + k] = static_cast<uint8_t>(c[k]);
}

inline Rgba PixelAt(const Picture& p, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * p.width + x) * 4;
    return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2], p.rgba[i + 3]};
}

inline bool Near(Rgba a, Rgba b, int tolerance = 2) {
    for (int k = 0; k < 4; ++k)
        if (std::abs(a[k] - b[k]) > tolerance) return false;
    return true;
}

// Whether every pixel of the region [x0, x1) x [y0, y1) is within `tolerance` of `c`.
inline bool RegionIs(const Picture& p, int x0, int y0, int x1, int y1, Rgba c, int tolerance = 2) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!Near(PixelAt(p, x, y), c, tolerance)) return false;
    return true;
}

// Pixels of the region darker than `threshold` in every colour channel.
inline int DarkPixels(const Picture& p, int x0, int y0, int x1, int y1, int threshold = 128) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Rgba c = PixelAt(p, x, y);
            n += c[0] < threshold && c[1] < threshold && c[2] < threshold;
        }
    return n;
}

}  // namespace Engine::test
