#include "engine/assets/ContentFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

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

// Builds the parsed value from the parser's events and stops the parse at the first object or
// array that opens more than the allowed levels deep. The parser keeps its own nesting on the
// heap and the stop comes before any value past the limit is built, so a deep file costs time
// linear in its length up to the limit and no stack. A syntax error met before the limit is
// reported as such, one met after it never is: the parse has stopped.
template <class Json>
class DepthLimitedBuilder {
public:
    explicit DepthLimitedBuilder(Json& root) : root_(root) {}

    bool null() { return Add(nullptr); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(typename Json::number_integer_t value) { return Add(value); }
    bool number_unsigned(typename Json::number_unsigned_t value) { return Add(value); }
    bool number_float(typename Json::number_float_t value, const typename Json::string_t&) {
        return Add(value);
    }
    // The parser's buffers are cleared before each token, so their text can be taken over.
    bool string(typename Json::string_t& value) { return Add(std::move(value)); }
    bool binary(typename Json::binary_t& value) { return Add(std::move(value)); }
    bool start_object(std::size_t) { return Open(Json::value_t::object); }
    bool start_array(std::size_t) { return Open(Json::value_t::array); }
    bool key(typename Json::string_t& name) {
        // A repeated name keeps its first place and takes the last value, as the library's own
        // reader does.
        member_ = &(*open_.back())[std::move(name)];
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& ex) {
        // Drop the library's "[json.exception.parse_error.101] " prefix: the rest names the
        // place.
        std::string what = ex.what();
        size_t close = what.find("] ");
        error_ = close == std::string::npos ? what : what.substr(close + 2);
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    const std::string& error() const { return error_; }

private:
    // Places a value: the whole document, the next element of the open array or the value of
    // the member just named.
    template <class Value>
    Json* Place(Value&& value) {
        if (open_.empty()) {
            root_ = Json(std::forward<Value>(value));
            return &root_;
        }
        Json& container = *open_.back();
        if (container.is_array()) {
            container.emplace_back(std::forward<Value>(value));
            return &container.back();
        }
        *member_ = Json(std::forward<Value>(value));
        return member_;
    }
    template <class Value>
    bool Add(Value&& value) {
        Place(std::forward<Value>(value));
        return true;
    }
    // `open_` holds the containers around the value: one that opens with kMaxJsonDepth of them
    // lies a level too deep.
    bool Open(typename Json::value_t kind) {
        if (open_.size() >= static_cast<size_t>(ContentFile::kMaxJsonDepth)) {
            tooDeep_ = true;
            return false;
        }
        open_.push_back(Place(kind));
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    Json& root_;
    std::vector<Json*> open_;
    Json* member_ = nullptr;
    bool tooDeep_ = false;
    std::string error_;
};

template <class Json>
std::optional<Json> Parse(std::string_view text, std::string& error, bool comments) {
    Json value;
    DepthLimitedBuilder<Json> builder(value);
    if (Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json,
                        /*strict=*/true, comments))
        return value;
    if (builder.tooDeep())
        error = "objects and arrays nest more than " + std::to_string(ContentFile::kMaxJsonDepth) +
                " levels deep; flatten the data (not read)";
    else
        error = builder.error();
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
    bytes.reserve(static_cast<size_t>(info.st_size) + kReadPadding);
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
