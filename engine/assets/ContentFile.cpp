#include "engine/assets/ContentFile.h"

#include <fstream>
#include <sstream>

namespace Engine {

std::optional<std::string> ContentFile::Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(bytes).str();
}

std::optional<nlohmann::json> ContentFile::ParseJson(const std::string& text, std::string& error) {
    try {
        return nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::exception& e) {
        // Drop the library's "[json.exception.parse_error.101] " prefix: the rest names the place.
        std::string what = e.what();
        size_t close = what.find("] ");
        error = close == std::string::npos ? what : what.substr(close + 2);
        return std::nullopt;
    }
}

}  // namespace Engine
