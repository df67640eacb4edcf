#pragma once
// Reading files that come from outside the program: content (records, templates, texts,
// pictures), settings and the content tools' inputs. Every such read goes through here, so the
// rules hold everywhere:
//   - only a regular file is read (links followed). A FIFO, a device or a folder is refused
//     without being opened for reading, so a FIFO cannot block the game and a device cannot feed
//     it endless bytes;
//   - given a root folder, the file must lie inside it once every link is resolved: a link
//     inside the content folder that points elsewhere (to /etc/passwd) is refused, links that
//     stay inside work;
//   - JSON nested deeper than kMaxJsonDepth is refused while it is parsed: every later step
//     (copying a value, reading it through a field table, writing it out) recurses over the
//     depth, and no content comes near the limit.
// Content JSON may carry // and /* */ comments (templates and records are written by hand).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

class ContentFile {
public:
    // Objects and arrays may nest this deep (the outermost value is level 1).
    static constexpr int kMaxJsonDepth = 256;
    // Read leaves at least this much spare capacity after the bytes, so that a parser reading
    // in blocks (the record loader's) can parse the text where it is, without a padded copy.
    static constexpr size_t kReadPadding = 64;

    // The file's bytes; nullopt when it is missing, not a regular file, outside `root` (when
    // `root` is not empty) or unreadable, with `error` saying which in words for a log line
    // ("is a FIFO, not a regular file; ...").
    static std::optional<std::string> Read(const std::string& file, const std::string& root,
                                           std::string& error);
    // Whether anything is at `file` (links followed): a FIFO at a content path is not "missing",
    // Read refuses it with a line.
    static bool Exists(const std::string& file);

    // The parsed value; nullopt on a syntax error or too deep a nesting, with `error` saying
    // where ("parse error at line 3, column 5: syntax error while parsing object key ...").
    static std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error);
    // The same keeping members in file order and without comments, for tools that write the
    // file back (a comment would be lost).
    static std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text,
                                                                  std::string& error);

    // Read and ParseJson in one; on failure nullopt and one log line "<shown>: <why>".
    static std::optional<nlohmann::json> ReadJson(const std::string& file, const std::string& root,
                                                  const std::string& shown);
};

}  // namespace Engine
