#include "engine/render/LineBreakRules.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Engine {
namespace {

// A set of characters with a bit per ASCII character (most text) and a sorted list of the others.
class CharSet {
public:
    explicit constexpr CharSet(std::u32string_view chars) {
        for (char32_t c : chars) {
            if (c < 128)
                ascii_[c / 64] |= uint64_t{1} << (c % 64);
            else
                others_[count_++] = c;
        }
        std::sort(others_.begin(), others_.begin() + count_);
    }
    bool Has(char32_t c) const {
        if (c < 128) return (ascii_[c / 64] >> (c % 64)) & 1;
        return std::binary_search(others_.begin(), others_.begin() + count_, c);
    }

private:
    uint64_t ascii_[2] = {0, 0};
    std::array<char32_t, 96> others_{};
    size_t count_ = 0;
};

constexpr CharSet kClosing(
    U"!%),.:;?]}¢°·’”…‥‰′″℃、。〉》」』】〕〗〙〛〟・ー゛゜ゝゞぁぃぅぇぉっゃゅょゎ"
    U"ァィゥェォッャュョヮヵヶ﹐﹑﹒﹔﹕﹖﹗！％），．：；？］｝～｡｣､･");
constexpr CharSet kOpening(U"([{£¥‘“〈《「『【〔〖〘〚〝（［｛｢￡￥＄");

}  // namespace

bool IsCjkBreakable(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||    // radicals, CJK punctuation, kana, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||    // hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||    // compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||    // full-width and half-width forms
           (c >= 0x1F300 && c <= 0x1FAFF) ||  // emoji and pictographs
           (c >= 0x20000 && c <= 0x3FFFF);    // ideograph extensions
}

bool IsBreakingSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

bool ForbidsLineStart(char32_t c) {
    return kClosing.Has(c);
}

bool ForbidsLineEnd(char32_t c) {
    return kOpening.Has(c);
}

bool CanBreakBetween(char32_t before, char32_t after) {
    if (IsBreakingSpace(after)) return false;  // spaces stay with the line they end
    if (IsBreakingSpace(before)) return true;
    if (ForbidsLineStart(after) || ForbidsLineEnd(before)) return false;
    return IsCjkBreakable(before) || IsCjkBreakable(after);
}

}  // namespace Engine
