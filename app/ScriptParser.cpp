/*
 * Turns automation script text into ScriptStep values and stops at the first line it cannot read.
 * Load takes a file or the standard input in blocks and Parse takes a text in one piece; both feed
 * a LineParser, which joins the pieces into lines and passes them to ParseLine. There Words splits
 * a line and ParseWords gives the words their meaning. The helpers report by returning false with
 * a reason, to which ParseLine adds the script name and line number. A LineParser keeps references
 * to the source, the script and the error, so these must outlive it.
 */
#include "app/ScriptParser.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <sstream>

#include "engine/ui/KeyNames.h"

namespace OrinChat {
namespace {

// Splits a line into words; false with `error` for an unterminated quote.
bool Words(std::string_view line, std::vector<std::string>& words, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A # needs no blank before it: `tap a#b` gives the words `tap` and `a`.
        if (c == '#') break;
        // Quoted and bare parts that touch form one word, so `text="two words"` is a single
        // FIELD=VALUE word without its quotes. A lone `""` gives an empty word that still counts
        // as an argument, which is why tap and screenshot test for one.
        std::string word;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
               line[i] != '#') {
            if (line[i] != '"') {
                word += line[i++];
                continue;
            }
            ++i;  // the opening quote
            bool closed = false;
            while (i < line.size()) {
                char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                // A backslash escapes only a double quote or another backslash; before anything
                // else it stays in the word, so `"a\b"` keeps its three characters.
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\'))
                    q = line[i++];
                word += q;
            }
            if (!closed) {
                error = "a double quote is not closed";
                return false;
            }
        }
        words.push_back(std::move(word));
    }
    return true;
}

// The command part of a line, without its comment and surrounding blanks.
std::string CommandText(std::string_view line) {
    // The quote tracking has to agree with Words, or a # inside quotes would cut the echoed text
    // short.
    bool quoted = false;
    size_t end = line.size();
    for (size_t i = 0; i < line.size(); ++i) {
        // Words unescapes two characters only, but skipping whatever follows the backslash gives
        // the same result here: inside quotes nothing but a double quote or a backslash affects
        // the tracking.
        if (line[i] == '\\' && quoted && i + 1 < line.size()) {
            ++i;
        } else if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == '#' && !quoted) {
            end = i;
            break;
        }
    }
    std::string_view text = line.substr(0, end);
    size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// from_chars ignores the locale and takes no leading blank or plus sign. The pointer test refuses
// leftovers, as in `5s`, and an empty word fails with an error code. `inf` and `nan` do parse,
// hence the isfinite test: the range comparisons in Seconds and Coordinate are false for a NaN and
// would let it through.
std::optional<double> Number(const std::string& word) {
    double value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// For `2.5` parsing stops at the point, so the pointer test fails; a value too large for int comes
// back as an error code.
std::optional<int> Integer(const std::string& word) {
    int value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// A time in seconds: a number from 0 to kMaxSeconds.
bool Seconds(const std::string& word, double& out, std::string& error) {
    std::optional<double> value = Number(word);
    // `out` is written only after this test, which lets a caller put a default there first. Both
    // ends are allowed, so `wait 0` parses.
    if (!value || *value < 0 || *value > ScriptParser::kMaxSeconds) {
        error = "expected a time in seconds from 0 to 1e7, got '" + word + "'";
        return false;
    }
    out = *value;
    return true;
}

// Negative values are allowed, down to -1e6. Within this limit the narrowing to float keeps steps
// of 1/16 unit or finer.
bool Coordinate(const std::string& word, float& out, std::string& error) {
    std::optional<double> value = Number(word);
    if (!value || std::fabs(*value) > 1e6) {
        error = "expected a canvas coordinate, got '" + word + "'";
        return false;
    }
    out = static_cast<float>(*value);
    return true;
}

// w[0] is the command itself and is not counted, so `w` must not be empty or the subtraction wraps
// around. Callers run this before they index an argument, because the vector's operator[] does not
// check the range.
bool Arity(const std::vector<std::string>& w, size_t least, size_t most, const char* usage,
           std::string& error) {
    size_t args = w.size() - 1;
    if (args >= least && args <= most) return true;
    error = std::string("expected `") + usage + "`";
    return false;
}

// `until reply id=3 within 20` gives the name `reply`, one field (`id`, `3`) and a bound of 20.
// The default bound is set first and stays unless `within` replaces it.
bool ParseUntil(const std::vector<std::string>& w, ScriptStep& step, std::string& error) {
    if (!Arity(w, 1, SIZE_MAX, "until EV [FIELD=VALUE ...] [within S]", error)) return false;
    step.name = w[1];
    step.seconds = ScriptParser::kDefaultUntilSeconds;
    for (size_t i = 2; i < w.size(); ++i) {
        if (w[i] == "within") {
            // In that example i is 3 and there are 5 words, so the sum matches. The test also
            // guarantees that w[i + 1] exists.
            if (i + 2 != w.size()) {
                error = "`within S` must end the line, with one time";
                return false;
            }
            return Seconds(w[i + 1], step.seconds, error);
        }
        size_t equals = w[i].find('=');
        if (equals == std::string::npos || equals == 0) {
            error = "expected FIELD=VALUE or `within S`, got '" + w[i] + "'";
            return false;
        }
        // The split is at the first `=`: `a=b=c` gives `a` and `b=c`, and `a=` gives an empty
        // value.
        step.fields.emplace_back(w[i].substr(0, equals), w[i].substr(equals + 1));
    }
    return true;
}

// The first word, compared with case, picks the command; its branch fills just the step members
// that command uses and leaves the others at their defaults. `w` must hold at least one word. A
// step may be half filled when this returns false, and ParseLine then drops it.
bool ParseWords(const std::vector<std::string>& w, ScriptStep& step, std::string& error) {
    const std::string& c = w[0];
    if (c == "wait") {
        step.command = ScriptCommand::Wait;
        return Arity(w, 1, 1, "wait S", error) && Seconds(w[1], step.seconds, error);
    }
    if (c == "until") {
        step.command = ScriptCommand::Until;
        return ParseUntil(w, step, error);
    }
    if (c == "open") {
        step.command = ScriptCommand::Open;
        if (!Arity(w, 1, 1, "open ID", error)) return false;
        std::optional<int> id = Integer(w[1]);
        if (!id || *id <= 0) {
            error = "expected a character id (a whole number from 1), got '" + w[1] + "'";
            return false;
        }
        step.number = *id;
        return true;
    }
    if (c == "tab") {
        step.command = ScriptCommand::Tab;
        if (!Arity(w, 1, 1, "tab messages|friends|nearby", error)) return false;
        static const char* const kTabs[] = {"messages", "friends", "nearby"};
        // The index becomes step.number, so the order of kTabs must stay the one ScriptStep
        // documents.
        for (int i = 0; i < 3; ++i)
            if (w[1] == kTabs[i]) {
                step.number = i;
                return true;
            }
        error = "expected messages, friends or nearby, got '" + w[1] + "'";
        return false;
    }
    if (c == "back") {
        step.command = ScriptCommand::Back;
        return Arity(w, 0, 0, "back", error);
    }
    if (c == "choose") {
        step.command = ScriptCommand::Choose;
        if (!Arity(w, 1, 1, "choose 0|1", error)) return false;
        // Compared as text, so another spelling of the same number, such as `01`, is refused.
        if (w[1] != "0" && w[1] != "1") {
            error = "expected choice 0 or 1, got '" + w[1] + "'";
            return false;
        }
        step.number = w[1] == "1";
        return true;
    }
    if (c == "tap") {
        step.command = ScriptCommand::Tap;
        if (!Arity(w, 1, 1, "tap NAME", error)) return false;
        if (w[1].empty()) {
            error = "expected an object name, got an empty one";
            return false;
        }
        step.name = w[1];
        return true;
    }
    if (c == "drag") {
        step.command = ScriptCommand::Drag;
        if (!Arity(w, 4, 5, "drag X1 Y1 X2 Y2 [S]", error)) return false;
        step.seconds = ScriptParser::kDefaultDragSeconds;
        // The chain stops at the first bad word, so the error names that one. Four coordinates
        // make five words with the command; a sixth is the duration, and without it the default
        // set above stays.
        return Coordinate(w[1], step.from.x, error) && Coordinate(w[2], step.from.y, error) &&
               Coordinate(w[3], step.to.x, error) && Coordinate(w[4], step.to.y, error) &&
               (w.size() < 6 || Seconds(w[5], step.seconds, error));
    }
    if (c == "key") {
        step.command = ScriptCommand::Key;
        if (!Arity(w, 1, 2, "key NAME [down|up]", error)) return false;
        std::optional<Engine::KeyCode> key = Engine::ParseKeyName(w[1]);
        if (!key) {
            error = "expected a key name (" + Engine::KeyNamesHelp() + "), got '" + w[1] + "'";
            return false;
        }
        step.key = *key;
        // Without a third word the motion stays KeyMotion::Both, the default of ScriptStep.
        if (w.size() == 3) {
            if (w[2] != "down" && w[2] != "up") {
                error = "expected down or up, got '" + w[2] + "'";
                return false;
            }
            step.motion = w[2] == "down" ? KeyMotion::Down : KeyMotion::Up;
        }
        return true;
    }
    if (c == "ad") {
        step.command = ScriptCommand::Ad;
        if (!Arity(w, 1, 1, "ad complete|no_reward|error|no_result", error)) return false;
        std::optional<Engine::AdOutcome> outcome = Engine::ParseAdOutcome(w[1]);
        if (!outcome) {
            error = "expected complete, no_reward, error or no_result, got '" + w[1] + "'";
            return false;
        }
        step.outcome = *outcome;
        return true;
    }
    if (c == "screenshot") {
        step.command = ScriptCommand::Screenshot;
        if (!Arity(w, 1, 1, "screenshot PATH", error)) return false;
        if (w[1].empty()) {
            error = "expected a file path, got an empty one";
            return false;
        }
        step.name = w[1];
        return true;
    }
    if (c == "quit") {
        step.command = ScriptCommand::Quit;
        return Arity(w, 0, 0, "quit", error);
    }
    error = "unknown command '" + c +
            "' (the commands: wait, until, open, tab, back, choose, tap, drag, key, ad, "
            "screenshot, quit)";
    return false;
}

// An echoed piece of a refused line is cut to this many bytes (and "…" added).
constexpr size_t kEchoBytes = 80;

// With a limit of 80 and a three-byte character at indices 79 to 81, text[80] is a continuation
// byte, so the cut moves back to 79 and the whole character goes. The ellipsis comes on top of the
// limit.
std::string Cut(std::string text, size_t bytes) {
    if (text.size() <= bytes) return text;
    size_t end = bytes;
    // Back to the start of a UTF-8 sequence, so the cut never splits a character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text + "…";
}

// Parses one line into `out`; false with `error` when it does not parse.
bool ParseLine(std::string_view line, int number, const std::string& source, Script& out,
               std::string& error) {
    std::vector<std::string> words;
    std::string why;
    ScriptStep step;
    step.line = number;
    // Taken before the words are split, since the message for a failed split quotes it too.
    step.text = CommandText(line);
    // A line with only blanks or a comment has no words: it succeeds without adding a step, and
    // ParseWords is not called with an empty vector.
    if (Words(line, words, why) && (words.empty() || ParseWords(words, step, why))) {
        if (!words.empty()) out.steps.push_back(std::move(step));
        return true;
    }
    // The reason may quote a word of the line: both are cut, so a huge line stays one short
    // message.
    error = "script " + source + " line " + std::to_string(number) + " (`" +
            Cut(step.text, kEchoBytes) + "`): " + Cut(why, 2 * kEchoBytes);
    // The steps of earlier lines go as well, so a refused script leaves no first half behind.
    out.steps.clear();
    return false;
}

// Feeds the lines of a text that arrives in pieces to ParseLine, holding one line at a time.
class LineParser {
public:
    LineParser(const std::string& source, Script& out, std::string& error)
        : source_(source), out_(out), error_(error) {
        out_.source = source;
        out_.steps.clear();
    }

    // Pieces may break anywhere: `ab\ncd` followed by `e\n` parses `ab` at once, holds `cd`, then
    // parses `cde`. A carriage return before the line end stays in the line, and Words treats it
    // as a blank.
    bool Add(std::string_view piece) {
        while (!piece.empty()) {
            size_t end = piece.find('\n');
            if (end == std::string_view::npos) {
                line_.append(piece);
                return true;
            }
            line_.append(piece.substr(0, end));
            piece.remove_prefix(end + 1);
            if (!Flush()) return false;
        }
        return true;
    }
    // The last line, which has no line end.
    bool Finish() { return Flush(); }

private:
    bool Flush() {
        std::string_view line = line_;
        // Some editors start a UTF-8 file with a byte order mark.
        if (number_ == 0 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
        // `line` points into line_, so the buffer may be cleared only after ParseLine returns.
        // Blank and comment lines are counted too, which keeps the number equal to the one an
        // editor shows.
        const bool ok = ParseLine(line, ++number_, source_, out_, error_);
        line_.clear();
        return ok;
    }

    const std::string& source_;
    Script& out_;
    std::string& error_;
    std::string line_;
    int number_ = 0;
};

std::string SizeError(const std::string& source) {
    return "script " + source + ": larger than " +
           std::to_string(ScriptParser::kMaxBytes / (1024 * 1024)) +
           " MiB; an automation script is a text file of commands";
}

}  // namespace

// Add handles the lines that end in a newline, Finish the rest; && skips Finish after an error, so
// the first message stands.
bool ScriptParser::Parse(std::string_view text, const std::string& source, Script& out,
                         std::string& error) {
    LineParser lines(source, out, error);
    return lines.Add(text) && lines.Finish();
}

bool ScriptParser::Load(const std::string& path, std::istream& standardInput, Script& out,
                        std::string& error) {
    char buffer[64 * 1024];
    size_t total = 0;
    if (path == kStandardInput) {
        const std::string source = "standard input";
        LineParser lines(source, out, error);
        // The last block is usually shorter than the buffer: read then reports failure although
        // bytes arrived, and gcount tells how many. Without the second test that tail would be
        // lost.
        while (standardInput.read(buffer, sizeof buffer) || standardInput.gcount() > 0) {
            total += static_cast<size_t>(standardInput.gcount());
            // Counted before the block is parsed, so even a script without line ends cannot make
            // LineParser hold more than the limit. Exactly kMaxBytes still passes.
            if (total > kMaxBytes) {
                error = SizeError(source);
                out.steps.clear();
                return false;
            }
            if (!lines.Add(std::string_view(buffer, static_cast<size_t>(standardInput.gcount()))))
                return false;
        }
        return lines.Finish();
    }
    // Opened without waiting (a FIFO would block until a writer comes), then checked on the
    // descriptor itself, so the file checked is the file read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    // The order matters, as fstat needs a valid descriptor. From here on each way out closes fd.
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (fd >= 0) ::close(fd);
        error = "script " + path +
                ": cannot be read; pass an existing regular file, or - for standard input";
        return false;
    }
    if (static_cast<uintmax_t>(info.st_size) > kMaxBytes) {
        ::close(fd);
        error = SizeError(path);
        return false;
    }
    LineParser lines(path, out, error);
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal that interrupts the read is no failure: the read is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = "script " + path + ": cannot be read: " + std::strerror(errno);
            ok = false;
            break;
        }
        // Zero bytes mean the end of the file, so the held last line can be parsed now.
        if (got == 0) {
            ok = lines.Finish();
            break;
        }
        total += static_cast<size_t>(got);
        // The file may have grown since it was measured.
        if (total > kMaxBytes) {
            error = SizeError(path);
            ok = false;
            break;
        }
        if (!lines.Add(std::string_view(buffer, static_cast<size_t>(got)))) {
            ok = false;
            break;
        }
    }
    ::close(fd);
    // Needed for read errors and the size limit, where lines parsed earlier may have added steps;
    // after a parse error the list is empty already.
    if (!ok) out.steps.clear();
    return ok;
}

}  // namespace OrinChat
