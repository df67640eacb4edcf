/*
 * Each Add mixes one value into a running state and returns the object, so calls chain. Order
 * counts: the same values added in another order generally give another hash.
 */
#pragma once
// Small helpers to fold values into a 64-bit hash for the layout system's change detection.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/core/Math.h"

namespace Engine {

class LayoutHash {
public:
    LayoutHash& Add(uint64_t v) {
        h_ ^= v + 0x9E3779B97F4A7C15ull + (h_ << 6) + (h_ >> 2);
        return *this;
    }
    // Hashes the bit pattern, so 0.0 and -0.0 count as different, while a NaN with unchanged bits
    // counts as equal.
    LayoutHash& Add(float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return Add(static_cast<uint64_t>(bits));
    }
    // Uses its own pair of numbers, so true does not hash like the integer 1.
    LayoutHash& Add(bool v) { return Add(static_cast<uint64_t>(v ? 0xB001 : 0xB000)); }
    LayoutHash& Add(int v) { return Add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
    LayoutHash& Add(Vector2 v) { return Add(v.x).Add(v.y); }
    LayoutHash& Add(std::string_view s) {
        uint64_t f = 1469598103934665603ull;  // FNV-1a
        for (unsigned char c : s)
            f = (f ^ c) * 1099511628211ull;
        return Add(f).Add(static_cast<uint64_t>(s.size()));
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 0xCBF29CE484222325ull;
};

}  // namespace Engine
