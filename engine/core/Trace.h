#pragma once
// The automation trace: one JSON object per line, each with `t` (seconds since start on the game
// clock) and `ev` (the kind). Tests and tools watch the game through it, so the kinds and their
// members are stable:
//   {"t":0.5,"ev":"log","level":"info","text":"..."}
//   {"t":0,"ev":"save","key":"AiNumber","kind":"int","value":4}
// Anyone may emit; nothing is written until a file (or a test listener) is attached.
//
// Threads. Game time belongs to the main thread's world, so only the main thread stamps and
// writes lines: the thread that opens the trace or adds a listener is taken as the main thread.
// A line emitted on any other thread (an engine log line from a worker, the debug log's writer)
// is queued as it is and written by the main thread at its next trace line, its next frame
// (World::Step flushes) or Close, stamped with the game time then. Listeners therefore always
// run on the main thread.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

class Trace {
public:
    // Starts writing to `path` (truncating it). Returns false and logs when it cannot be opened.
    static bool Open(const std::string& path);
    // Writes what other threads queued, then closes the file. Every write is checked: after a
    // failed one (a full disk) the file is closed with one log line and nothing more is written
    // to it. Close returns false when a write or the close itself failed since Open.
    static bool Close();
    // Whether anything is attached; cheap enough to ask before building a line's fields.
    static bool Enabled();
    // Whether a line of `kind` would be written anywhere: to the file, or to a listener that
    // takes that kind.
    static bool Enabled(std::string_view kind);
    // On the main thread: writes the lines other threads queued, stamped with the game time now.
    // Elsewhere: nothing.
    static void FlushPending();

    // Writes {"t":<game time>,"ev":<kind>, ...fields}. `fields` must be an object (or null).
    static void Emit(std::string_view kind, nlohmann::json fields = nlohmann::json::object());

    // One member of a line as a call writes it: `Trace::Emit("save", {{"key", key}, {"value",
    // 4}})` comes here rather than building a JSON object first, so a line that nothing takes
    // costs no object, and the values move into the line. The first of two equal names wins.
    struct Field {
        std::string_view name;
        // Moved out of the (const) list into the line.
        mutable nlohmann::json value;
    };
    static void Emit(std::string_view kind, std::initializer_list<Field> fields);

    // In-process observers (tests, the autoplay driver); the id is for RemoveListener. A
    // listener given `kinds` receives only lines of those kinds; without, it receives every line.
    // A listener may add or remove listeners while it runs: one removed is not called again, not
    // even for the line being handed out; one added receives the lines after that one.
    using Listener = std::function<void(const nlohmann::json& line)>;
    static int AddListener(Listener listener, std::vector<std::string> kinds = {});
    static void RemoveListener(int id);
};

}  // namespace Engine
