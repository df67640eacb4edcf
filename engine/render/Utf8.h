#pragma once
// UTF-8 decoding for the text engine. Malformed input never stops a layout: every bad byte decodes
// to U+FFFD and is skipped, so any text can be laid out and drawn.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes the code point at `pos` and advances `pos` past it (by at least one byte).
char32_t DecodeUtf8(std::string_view text, size_t& pos);
void AppendUtf8(std::string& out, char32_t codepoint);

}  // namespace Engine
