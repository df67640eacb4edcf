#include "engine/render/LineBreakRules.h"

#include <string_view>

namespace Engine {
namespace {

bool In(std::u32string_view set, char32_t c) {
    return set.find(c) != std::u32string_view::npos;
}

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
    static constexpr std::u32string_view kClosing =
        U"!%),.:;?]}¢°·’”…‥‰′″℃、。〉》」』】〕〗〙〛〟・ー゛゜ゝゞぁぃぅぇぉっゃゅょゎ"
        U"ァィゥェォッャュョヮヵヶ﹐﹑﹒﹔﹕﹖﹗！％），．：；？］｝～｡｣､･";
    return In(kClosing, c);
}

bool ForbidsLineEnd(char32_t c) {
    static constexpr std::u32string_view kOpening = U"([{£¥‘“〈《「『【〔〖〘〚〝（［｛｢￡￥＄";
    return In(kOpening, c);
}

bool CanBreakBetween(char32_t before, char32_t after) {
    if (IsBreakingSpace(after)) return false;  // spaces stay with the line they end
    if (IsBreakingSpace(before)) return true;
    if (ForbidsLineStart(after) || ForbidsLineEnd(before)) return false;
    return IsCjkBreakable(before) || IsCjkBreakable(after);
}

}  // namespace Engine
