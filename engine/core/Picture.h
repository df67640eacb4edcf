#pragma once
// A decoded picture: straight (non-premultiplied) RGBA8 pixels, rows top to bottom. Renderers
// cache their textures by `id`, which is unique per picture content; change `id` (NewId) when the
// pixels change.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct Picture {
    // Longest side a picture may have: larger ones are not decoded and not drawn (8192 x 8192
    // RGBA is 256 MiB already; no screen needs more).
    static constexpr int kMaxSide = 8192;

    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    uint64_t id = NewId();
    std::string source;  // resource path, for log lines

    bool Empty() const { return width <= 0 || height <= 0; }
    // Alpha at a pixel, 0..1; 0 outside the picture.
    float AlphaAt(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] / 255.0f;
    }
    static uint64_t NewId() {
        static std::atomic<uint64_t> next{1};
        return next++;
    }
};

}  // namespace Engine
