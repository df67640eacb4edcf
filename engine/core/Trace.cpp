#include "engine/core/Trace.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

struct TraceState {
    std::recursive_mutex mutex;
    std::ofstream file;
    std::string path;
    // A write or the close failed since Open: the file is closed and Close reports it.
    bool failed = false;
    std::map<int, Trace::Listener> listeners;
    int nextId = 1;
    int logListener = 0;
};

TraceState& State() {
    static TraceState state;
    return state;
}

// Engine log lines join the trace while it is enabled.
void EnsureLogListener() {
    auto& s = State();
    if (s.logListener) return;
    s.logListener = Log::AddListener([](LogLevel level, const std::string& text) {
        if (!Trace::Enabled()) return;
        Trace::Emit("log", {{"level", LogLevelName(level)}, {"text", text}});
    });
}

// Closes the file after a failed write or close and logs it once; the log line itself reaches
// only the listeners, as the file is closed by then.
void Fail(TraceState& s, const std::string& what) {
    const int saved = errno;
    s.file.close();
    s.file.clear();
    if (s.failed) return;
    s.failed = true;
    errno = saved;
    Log::Error("trace: cannot write the trace file '" + s.path + "': " + what +
               "; the trace stops here and the run ends with exit code 1");
}

}  // namespace

bool Trace::Open(const std::string& path) {
    auto& s = State();
    {
        std::lock_guard lock(s.mutex);
        s.file.close();
        s.failed = false;
        s.path = path;
        s.file.open(path, std::ios::out | std::ios::trunc);
        if (!s.file) {
            Log::Error("trace: cannot open '" + path + "' for writing");
            return false;
        }
        EnsureLogListener();
    }
    return true;
}

bool Trace::Close() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) {
        s.file.close();
        if (s.file.fail()) Fail(s, "closing it failed");
    }
    const bool ok = !s.failed;
    s.failed = false;
    return ok;
}

bool Trace::Enabled() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.file.is_open() || !s.listeners.empty();
}

void Trace::Emit(std::string_view kind, nlohmann::json fields) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.file.is_open() && s.listeners.empty()) return;
    nlohmann::json line = nlohmann::json::object();
    // Rounded to the microsecond so lines stay short and stable.
    line["t"] = static_cast<double>(static_cast<int64_t>(Time::time() * 1e6 + 0.5)) / 1e6;
    line["ev"] = kind;
    if (fields.is_object())
        for (auto& [k, v] : fields.items())
            line[k] = v;
    if (s.file.is_open()) {
        s.file << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        s.file.flush();
        if (!s.file) Fail(s, std::string("writing failed: ") + std::strerror(errno));
    }
    auto listeners = s.listeners;
    for (auto& [id, l] : listeners)
        l(line);
}

int Trace::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    EnsureLogListener();
    int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Trace::RemoveListener(int id) {
    std::lock_guard lock(State().mutex);
    State().listeners.erase(id);
}

}  // namespace Engine
