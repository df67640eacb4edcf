#pragma once
// Composite format text as the framework's log calls write it: "{0}" is the first argument,
// "{1,-8}" the second padded to 8 characters on the right ("{1,8}" on the left), "{{" and "}}"
// are literal braces. A format specifier after ":" is accepted and ignored, since the arguments
// arrive as text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrinBasic {

class CompositeFormat {
public:
    // Empty when the format is malformed (an unmatched brace, a bad or missing argument index).
    static std::optional<std::string> Apply(std::string_view format,
                                            const std::vector<std::string>& args);
};

}  // namespace OrinBasic
