#include "engine/assets/Resources.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <utility>

#include <simdjson.h>

#include "engine/assets/ContentFile.h"
#include "engine/assets/PictureDecoder.h"
#include "engine/assets/SoundDecoder.h"
#include "engine/assets/Templates.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kResourcesPrefix[] = {"Assets", "Resources"};
constexpr std::string_view kKnownExtensions[] = {".prefab", ".json",  ".png", ".jpg", ".txt",
                                                 ".xml",    ".asset", ".wav", ".ogg"};
constexpr std::string_view kTextExtensions[] = {".txt", ".json", ".xml"};
constexpr std::string_view kSoundExtensions[] = {".wav", ".ogg"};
// A malformed file reports this many of its problems in its one log line.
constexpr size_t kErrorsPerLine = 4;
// The record parser keeps its buffers for the next load up to this document size; after a larger
// document they are given back (it reserves about 15 bytes per byte of text).
constexpr size_t kKeptParserCapacity = 256 * 1024;
static_assert(ContentFile::kReadPadding >= simdjson::SIMDJSON_PADDING);

struct ResourceState {
    std::string root = ORIN_SOURCE_DIR "/content";
    std::map<std::pair<const TypeInfo*, std::string>, std::shared_ptr<const void>> records;
    std::unordered_map<std::string, std::shared_ptr<const std::string>> texts;
    std::unordered_map<std::string, std::shared_ptr<const Picture>> pictures;
    // The same pictures under the paths as they were asked for, so that a path asked for again
    // (every bubble's avatar) is not cleaned again. Only paths inside the root are kept: a
    // refused one is logged at every ask.
    std::map<std::string, std::shared_ptr<const Picture>, std::less<>> picturesAsAsked;
    // By file (with its extension); a file that is not a sound is kept as null, reported once.
    std::unordered_map<std::string, std::shared_ptr<const SoundClip>> sounds;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The known extension ending `segment` ("" when none), in lower case.
std::string KnownExtension(std::string_view segment) {
    size_t dot = segment.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    std::string ext = Lower(segment.substr(dot));
    for (std::string_view known : kKnownExtensions)
        if (ext == known) return ext;
    return {};
}

// The cleaned path, "" for the root itself, or nullopt when the path leaves the content root.
std::optional<std::string> Clean(std::string_view path) {
    if (path.find('\0') != std::string_view::npos) return std::nullopt;
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    if (!p.empty() && p[0] == '/') return std::nullopt;
    if (p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':')
        return std::nullopt;

    std::vector<std::string> segments;
    size_t start = 0;
    while (start <= p.size()) {
        size_t slash = p.find('/', start);
        if (slash == std::string::npos) slash = p.size();
        std::string segment = p.substr(start, slash - start);
        start = slash + 1;
        if (segment.empty() || segment == ".") continue;
        if (segment == "..") return std::nullopt;
        segments.push_back(std::move(segment));
    }
    if (segments.size() >= 2 && segments[0] == kResourcesPrefix[0] &&
        segments[1] == kResourcesPrefix[1])
        segments.erase(segments.begin(), segments.begin() + 2);
    if (!segments.empty()) {
        std::string& last = segments.back();
        std::string ext = KnownExtension(last);
        if (!ext.empty()) last.resize(last.size() - ext.size());
    }
    std::string out;
    for (auto& s : segments) {
        if (!out.empty()) out += '/';
        out += s;
    }
    return out;
}

std::optional<std::string> NormalizeOrRefuse(std::string_view path) {
    std::optional<std::string> clean = Clean(path);
    if (!clean) {
        std::string shown(path);
        std::replace(shown.begin(), shown.end(), '\0', '?');
        Log::Error("resource path '" + shown +
                   "' leaves the content root; use a path relative to it without '..' "
                   "(refused)");
    }
    return clean;
}

std::string JoinRoot(const std::string& path, std::string_view extension) {
    return State().root + "/" + path + std::string(extension);
}

// Something is at `file`: whether it may be read is ContentFile::Read's call, which says why not.
bool IsPresent(const std::string& file) {
    return ContentFile::Exists(file);
}

// Records are parsed with simdjson into one flat tape, kept across loads. Nesting is limited as
// ContentFile limits it.
simdjson::dom::parser& RecordParser() {
    static simdjson::dom::parser parser;
    return parser;
}

// The parsed document, or nullopt when simdjson refuses the text: comments (which it does not
// know), a syntax error, nesting deeper than ContentFile::kMaxJsonDepth or a number it cannot
// hold (beyond 64 bits, out of the double range). The caller then parses the text as a tree,
// which accepts comments and says in its own words what is wrong.
std::optional<simdjson::dom::element> ParseFast(const std::string& text) {
    simdjson::dom::parser& parser = RecordParser();
    const size_t depth = static_cast<size_t>(ContentFile::kMaxJsonDepth);
    if (parser.max_depth() != depth || parser.capacity() < text.size()) {
        if (parser.allocate(std::max(text.size(), simdjson::dom::MINIMAL_DOCUMENT_CAPACITY),
                            depth) != simdjson::SUCCESS)
            return std::nullopt;
    }
    simdjson::dom::element root;
    if (parser.parse(text).get(root) != simdjson::SUCCESS) return std::nullopt;
    return root;
}

// Gives the parser's buffers back after a large document: keeping them would hold megabytes for
// the rest of the run for the next script's sake.
void TrimRecordParser() {
    if (RecordParser().capacity() > kKeptParserCapacity) RecordParser() = simdjson::dom::parser{};
}

std::string JoinErrors(const std::vector<std::string>& errors) {
    std::string line;
    for (size_t i = 0; i < errors.size() && i < kErrorsPerLine; ++i) {
        if (i) line += "; ";
        line += errors[i];
    }
    if (errors.size() > kErrorsPerLine)
        line += " (and " + std::to_string(errors.size() - kErrorsPerLine) + " more)";
    return line;
}

}  // namespace

void Resources::SetRoot(std::string contentDir) {
    while (contentDir.size() > 1 && contentDir.back() == '/')
        contentDir.pop_back();
    // The same root again (a new game in the same process: the tests, every playthrough of an
    // autoplay) keeps what was loaded from it; a reload after an edit clears the cache itself.
    if (State().root == contentDir) return;
    State().root = std::move(contentDir);
    ClearCache();
}

const std::string& Resources::Root() {
    return State().root;
}

std::string Resources::Normalize(std::string_view path) {
    return NormalizeOrRefuse(path).value_or(std::string{});
}

std::optional<std::string> Resources::NormalizeQuiet(std::string_view path) {
    return Clean(path);
}

std::string Resources::FilePath(std::string_view path, std::string_view extension) {
    std::optional<std::string> clean = NormalizeOrRefuse(path);
    if (!clean || clean->empty()) return {};
    return JoinRoot(*clean, extension);
}

bool Resources::Exists(std::string_view path, std::string_view extension) {
    std::string file = FilePath(path, extension);
    return !file.empty() && IsPresent(file);
}

std::string Resources::DisplayName(std::string_view path, std::string_view extension) {
    std::string folder = fs::path(State().root).filename().string();
    std::string clean = Clean(path).value_or(std::string(path));
    return (folder.empty() ? std::string{} : folder + "/") + clean + std::string(extension);
}

std::shared_ptr<const void> Resources::LoadRecord(const TypeInfo& type, std::string_view path,
                                                  Factory factory) {
    std::optional<std::string> clean = NormalizeOrRefuse(path);
    if (!clean || clean->empty()) return nullptr;
    ResourceState& state = State();
    auto key = std::make_pair(&type, *clean);
    if (auto it = state.records.find(key); it != state.records.end()) return it->second;

    std::string file = JoinRoot(*clean, ".json");
    if (!IsPresent(file)) return nullptr;  // absence is the caller's business; not cached
    std::string shown = DisplayName(*clean, ".json");

    // The text is parsed with simdjson and read straight from its tape; a text it refuses is
    // parsed again as a tree (ContentFile::ParseJson), so that files with comments load and a
    // broken file is reported in the tree parser's words.
    std::shared_ptr<const void> result;
    std::string error;
    std::optional<std::string> text = ContentFile::Read(file, state.root, error);
    if (!text) {
        Log::Error(shown + ": " + error);
    } else {
        std::shared_ptr<void> record = factory();
        JsonReadContext context;
        bool parsed = true, read = false;
        if (std::optional<simdjson::dom::element> root = ParseFast(*text)) {
            read = ReadJson(type, record.get(), *root, context);
        } else if (std::optional<nlohmann::json> json = ContentFile::ParseJson(*text, error)) {
            read = ReadJson(type, record.get(), *json, context);
        } else {
            parsed = false;
            Log::Error(shown + ": " + error);
        }
        TrimRecordParser();
        if (read)
            result = std::move(record);
        else if (parsed)
            Log::Error(shown + ": " + JoinErrors(context.errors));
    }
    // Malformed files are remembered as null so that they are reported once per run.
    state.records.emplace(std::move(key), result);
    return result;
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) {
    std::vector<std::string> names;
    std::optional<std::string> clean = NormalizeOrRefuse(folder);
    if (!clean) return names;
    std::string dir = clean->empty() ? State().root : JoinRoot(*clean, "");
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // Anything but a folder: a FIFO or a link leading outside is reported when it is loaded.
        std::error_code fileError;
        if (it->is_directory(fileError)) continue;
        if (it->path().extension().string() != extension) continue;
        names.push_back(it->path().stem().string());
    }
    std::sort(names.begin(), names.end(), NaturalLess);
    for (auto& n : names)
        n = clean->empty() ? n : *clean + "/" + n;
    return names;
}

std::vector<std::shared_ptr<const void>> Resources::LoadAllRecords(const TypeInfo& type,
                                                                   std::string_view folder,
                                                                   Factory factory) {
    std::vector<std::shared_ptr<const void>> out;
    for (const std::string& path : List(folder, ".json"))
        if (auto record = LoadRecord(type, path, factory)) out.push_back(std::move(record));
    return out;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::optional<std::string> clean = NormalizeOrRefuse(path);
    if (!clean || clean->empty()) return std::nullopt;
    std::string given = KnownExtension(path.substr(path.find_last_of("/\\") + 1));
    std::vector<std::string_view> candidates;
    if (!given.empty())
        candidates.push_back(given);
    else
        candidates.assign(std::begin(kTextExtensions), std::end(kTextExtensions));

    ResourceState& state = State();
    for (std::string_view ext : candidates) {
        std::string file = JoinRoot(*clean, ext);
        if (auto it = state.texts.find(file); it != state.texts.end()) return *it->second;
        if (!IsPresent(file)) continue;
        std::string error;
        std::optional<std::string> text = ContentFile::Read(file, state.root, error);
        if (!text) {
            Log::Error(DisplayName(*clean, ext) + ": " + error);
            return std::nullopt;
        }
        state.texts.emplace(file, std::make_shared<const std::string>(*text));
        return text;
    }
    return std::nullopt;
}

std::shared_ptr<const Picture> Resources::LoadPicture(std::string_view path) {
    ResourceState& state = State();
    if (auto it = state.picturesAsAsked.find(path); it != state.picturesAsAsked.end())
        return it->second;
    std::optional<std::string> clean = NormalizeOrRefuse(path);
    if (!clean || clean->empty()) return nullptr;
    if (auto it = state.pictures.find(*clean); it != state.pictures.end()) {
        state.picturesAsAsked.emplace(path, it->second);
        return it->second;
    }

    std::string shown = DisplayName(*clean, ".png");
    std::string file = JoinRoot(*clean, ".png");
    std::shared_ptr<const Picture> result;
    std::string error;
    const bool present = IsPresent(file);
    std::optional<std::string> bytes =
        present ? ContentFile::Read(file, state.root, error) : std::nullopt;
    if (!present) {
        Log::WarningOnce(shown + ": picture not found; add the PNG file or fix the resource path");
    } else if (!bytes) {
        Log::WarningOnce(shown + ": " + error);
    } else {
        bool tooLarge = false;
        std::string problem;
        std::shared_ptr<Picture> picture = PictureDecoder::Decode(
            reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), problem, &tooLarge);
        if (!picture) {
            Log::WarningOnce(
                shown + ": " + problem +
                (tooLarge ? "; make it smaller (not loaded)" : "; save it as PNG again"));
        } else {
            picture->source = *clean;
            result = std::move(picture);
        }
    }
    // Failures are remembered too: a missing picture is reported once and not searched again.
    state.pictures.emplace(*clean, result);
    state.picturesAsAsked.emplace(path, result);
    return result;
}

std::shared_ptr<const SoundClip> Resources::LoadSound(std::string_view path) {
    std::optional<std::string> clean = NormalizeOrRefuse(path);
    if (!clean || clean->empty()) return nullptr;
    std::string given = KnownExtension(path.substr(path.find_last_of("/\\") + 1));
    std::vector<std::string_view> candidates;
    if (given == ".wav" || given == ".ogg")
        candidates.push_back(given);
    else
        candidates.assign(std::begin(kSoundExtensions), std::end(kSoundExtensions));

    ResourceState& state = State();
    for (std::string_view ext : candidates) {
        std::string file = JoinRoot(*clean, ext);
        if (auto it = state.sounds.find(file); it != state.sounds.end()) return it->second;
        if (!IsPresent(file)) continue;
        std::string shown = DisplayName(*clean, ext);
        std::string error;
        std::shared_ptr<const SoundClip> clip;
        if (std::optional<std::string> bytes = ContentFile::Read(file, state.root, error))
            clip = SoundDecoder::Decode(std::move(*bytes), ext, error);
        if (clip) {
            auto named = std::make_shared<SoundClip>(*clip);
            named->source = *clean;
            clip = std::move(named);
        } else {
            Log::Error(shown + ": " + error + "; save it again as WAV or Ogg Vorbis");
        }
        state.sounds.emplace(file, clip);
        return clip;
    }
    Log::WarningOnce(DisplayName(*clean, "") +
                     ": sound not found; add a .wav or .ogg file or fix the resource path");
    return nullptr;
}

void Resources::ClearCache() {
    ResourceState& state = State();
    state.sounds.clear();
    state.records.clear();
    state.texts.clear();
    state.pictures.clear();
    state.picturesAsAsked.clear();
    Templates::ClearCache();
}

bool Resources::NaturalLess(std::string_view a, std::string_view b) {
    auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (digit(a[i]) && digit(b[j])) {
            size_t ai = i, bj = j;
            while (i < a.size() && digit(a[i]))
                ++i;
            while (j < b.size() && digit(b[j]))
                ++j;
            std::string_view na = a.substr(ai, i - ai), nb = b.substr(bj, j - bj);
            na.remove_prefix(std::min(na.find_first_not_of('0'), na.size()));
            nb.remove_prefix(std::min(nb.find_first_not_of('0'), nb.size()));
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            continue;
        }
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    if ((i < a.size()) != (j < b.size())) return j < b.size();
    return a < b;
}

}  // namespace Engine
