#pragma once
// Keys by name, for automation scripts and tools: "a" to "z", "0" to "9", "space", "return"
// (or "enter"), "escape" (or "esc"), "tab", "backspace", "delete", "up", "down", "left", "right",
// "f1" to "f12". Names are matched without regard to case.
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/KeyCode.h"

namespace Engine {

std::optional<KeyCode> ParseKeyName(std::string_view name);
// The names ParseKeyName knows, for messages ("a-z, 0-9, space, ...").
std::string KeyNamesHelp();

}  // namespace Engine
