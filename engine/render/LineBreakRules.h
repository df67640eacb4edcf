#pragma once
// Where a line may break. Latin text breaks after spaces only, so a word stays whole; CJK text
// breaks between any two characters, except that closing punctuation ("，", "。", "）" ...) never
// starts a line and opening punctuation ("（", "“" ...) never ends one.
namespace Engine {

// Ideographs, kana, hangul, CJK punctuation, full-width forms and emoji: characters that are
// separated by nothing and may be broken between.
bool IsCjkBreakable(char32_t c);
// Spaces a line may break after; they hang past the wrap width instead of wrapping.
bool IsBreakingSpace(char32_t c);
bool ForbidsLineStart(char32_t c);
bool ForbidsLineEnd(char32_t c);

// Whether a line may end between `before` and `after`.
bool CanBreakBetween(char32_t before, char32_t after);

}  // namespace Engine
