#pragma once
// Text helpers of the conversation screen: splitting the save store's lists, reading their
// decimal numbers, and the text rules of the bubbles.
#include <string>
#include <string_view>
#include <vector>

namespace ConversationText {

// Splits at `sep`; "" gives one empty part, as the save store's lists read.
std::vector<std::string> Split(std::string_view text, char sep);
// A decimal number with an optional sign and an optional fraction, which is dropped ("3",
// "-2", "4.0"). False for anything else, also for a value outside int.
bool ParseNumber(std::string_view text, int& out);
// The two characters backslash + "n" replaced by a line break.
std::string WithLineBreaks(std::string_view text);
// The number of letters "n" (the extra lines of a bubble: every line break is written "\n").
int CountN(std::string_view text);
// Length in UTF-16 code units.
int Utf16Length(std::string_view text);
// The input bar's line while the next chapter waits `seconds` (rounded up to whole seconds, at
// least 1): "下一章将在 12 秒后开始", "… 2 分 05 秒后开始", "… 1 小时 05 分后开始".
std::string NextChapterIn(double seconds);

}  // namespace ConversationText
