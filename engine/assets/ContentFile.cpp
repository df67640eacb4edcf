#include "engine/assets/ContentFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// What a file that is not a regular one is, for the log line.
const char* KindName(fs::file_type type) {
    switch (type) {
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::fifo:
            return "a FIFO";
        case fs::file_type::block:
        case fs::file_type::character:
            return "a device";
        case fs::file_type::socket:
            return "a socket";
        default:
            return "a special file";
    }
}

fs::file_type KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return fs::file_type::directory;
    if (S_ISFIFO(mode)) return fs::file_type::fifo;
    if (S_ISBLK(mode)) return fs::file_type::block;
    if (S_ISCHR(mode)) return fs::file_type::character;
    if (S_ISSOCK(mode)) return fs::file_type::socket;
    return fs::file_type::unknown;
}

std::string NotRegular(fs::file_type type) {
    return std::string("is ") + KindName(type) +
           ", not a regular file; put a plain file there (not read)";
}

// Whether `path` lies below `folder`; both are canonical.
bool Inside(const fs::path& path, const fs::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;  // a trailing separator
        if (p == path.end() || *p != *f) return false;
    }
    return p != path.end();
}

// Whether a value of the parse is an object or array opening more than the allowed levels deep.
// The parser reports `depth` as the number of containers around the value.
template <class Json>
typename Json::parser_callback_t DepthLimit(bool& tooDeep) {
    return [&tooDeep](int depth, nlohmann::json::parse_event_t event, Json&) {
        if (event != nlohmann::json::parse_event_t::object_start &&
            event != nlohmann::json::parse_event_t::array_start)
            return !tooDeep;
        if (depth >= ContentFile::kMaxJsonDepth) tooDeep = true;
        return !tooDeep;
    };
}

template <class Json>
std::optional<Json> Parse(std::string_view text, std::string& error, bool comments) {
    bool tooDeep = false;
    try {
        // The parser itself keeps its nesting on the heap; the callback only stops values from
        // being built past the limit, so a deep file costs time linear in its size and no stack.
        Json value = Json::parse(text.begin(), text.end(), DepthLimit<Json>(tooDeep),
                                 /*allow_exceptions=*/true, comments);
        if (!tooDeep) return value;
    } catch (const nlohmann::json::exception& e) {
        if (!tooDeep) {
            // Drop the library's "[json.exception.parse_error.101] " prefix: the rest names the
            // place.
            std::string what = e.what();
            size_t close = what.find("] ");
            error = close == std::string::npos ? what : what.substr(close + 2);
            return std::nullopt;
        }
    }
    error = "objects and arrays nest more than " + std::to_string(ContentFile::kMaxJsonDepth) +
            " levels deep; flatten the data (not read)";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ContentFile::Read(const std::string& file, const std::string& root,
                                             std::string& error) {
    std::error_code ec;
    const fs::path resolved = fs::canonical(file, ec);
    if (ec) {
        error = ec == std::errc::no_such_file_or_directory
                    ? std::string("does not exist")
                    : "cannot be reached (" + ec.message() + ")";
        return std::nullopt;
    }
    if (!root.empty()) {
        const fs::path folder = fs::canonical(root, ec);
        if (ec || !Inside(resolved, folder)) {
            error = "leads to '" + resolved.string() +
                    "', outside the content folder; links in the content folder must point "
                    "inside it (not read)";
            return std::nullopt;
        }
    }
    const fs::file_status status = fs::status(resolved, ec);
    if (ec) {
        error = "cannot be reached (" + ec.message() + ")";
        return std::nullopt;
    }
    if (!fs::is_regular_file(status)) {
        error = NotRegular(status.type());
        return std::nullopt;
    }
    // Opened without blocking and checked again on the open file: whatever was swapped in after
    // the check above, a FIFO cannot hold the game up here.
    const int fd = ::open(resolved.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = std::string("cannot be read (") + std::strerror(errno) +
                "); check the file's permissions";
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = NotRegular(KindOf(info.st_mode));
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, static_cast<size_t>(n));
            continue;
        }
        if (n == 0) break;
        if (errno == EINTR) continue;
        error = std::string("cannot be read (") + std::strerror(errno) + ")";
        ::close(fd);
        return std::nullopt;
    }
    ::close(fd);
    return bytes;
}

bool ContentFile::Exists(const std::string& file) {
    std::error_code ec;
    return fs::exists(file, ec);
}

std::optional<nlohmann::json> ContentFile::ParseJson(std::string_view text, std::string& error) {
    return Parse<nlohmann::json>(text, error, /*comments=*/true);
}

std::optional<nlohmann::ordered_json> ContentFile::ParseOrderedJson(std::string_view text,
                                                                    std::string& error) {
    return Parse<nlohmann::ordered_json>(text, error, /*comments=*/false);
}

std::optional<nlohmann::json> ContentFile::ReadJson(const std::string& file,
                                                    const std::string& root,
                                                    const std::string& shown) {
    std::string error;
    std::optional<std::string> text = Read(file, root, error);
    std::optional<nlohmann::json> json = text ? ParseJson(*text, error) : std::nullopt;
    if (!json) Log::Error(shown + ": " + error);
    return json;
}

}  // namespace Engine
