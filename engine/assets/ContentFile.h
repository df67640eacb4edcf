#pragma once
// Reading content files: the whole file at once, and JSON with the place of a syntax error. Content
// JSON may carry // and /* */ comments (templates and records are written by hand).
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

class ContentFile {
public:
    // The file's bytes; nullopt when it cannot be opened or read.
    static std::optional<std::string> Read(const std::string& file);
    // The parsed value; nullopt on a syntax error, with `error` saying where
    // ("parse error at line 3, column 5: syntax error while parsing object key ...").
    static std::optional<nlohmann::json> ParseJson(const std::string& text, std::string& error);
};

}  // namespace Engine
