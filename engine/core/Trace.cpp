#include "engine/core/Trace.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

struct PendingLine {
    std::string kind;
    nlohmann::json fields;
};

struct TraceState {
    std::recursive_mutex mutex;
    std::ofstream file;
    std::string path;
    // A write or the close failed since Open: the file is closed and Close reports it.
    bool failed = false;
    std::map<int, Trace::Listener> listeners;
    int nextId = 1;
    int logListener = 0;
    // The thread whose world's time stamps the lines; the one that attached the trace.
    std::thread::id mainThread;
    // Lines emitted on other threads, waiting for the main thread.
    std::vector<PendingLine> pending;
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

bool Attached(const TraceState& s) {
    return s.file.is_open() || !s.listeners.empty();
}

// Stamps and writes one line; the main thread only, with the state locked.
void Write(TraceState& s, double gameTime, std::string_view kind, const nlohmann::json& fields) {
    nlohmann::json line = nlohmann::json::object();
    // Rounded to the microsecond so lines stay short and stable.
    line["t"] = static_cast<double>(static_cast<int64_t>(gameTime * 1e6 + 0.5)) / 1e6;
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

// Writes the queued lines of other threads; the main thread only, with the state locked.
void WritePending(TraceState& s, double gameTime) {
    // A listener may emit more; those wait in the list for the next round.
    while (!s.pending.empty()) {
        std::vector<PendingLine> lines = std::move(s.pending);
        s.pending.clear();
        if (!Attached(s)) return;
        for (const PendingLine& p : lines)
            Write(s, gameTime, p.kind, p.fields);
    }
}

bool OnMainThread(const TraceState& s) {
    return std::this_thread::get_id() == s.mainThread;
}

}  // namespace

bool Trace::Open(const std::string& path) {
    auto& s = State();
    {
        std::lock_guard lock(s.mutex);
        s.file.close();
        s.failed = false;
        s.path = path;
        s.mainThread = std::this_thread::get_id();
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
    FlushPending();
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
    return Attached(s);
}

void Trace::FlushPending() {
    auto& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (!OnMainThread(s) || s.pending.empty()) return;
    }
    // Read outside the lock: the time is the main thread's, and reading it takes no lock.
    const double now = Time::time();
    std::lock_guard lock(s.mutex);
    WritePending(s, now);
}

void Trace::Emit(std::string_view kind, nlohmann::json fields) {
    auto& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (!Attached(s)) return;
        if (!OnMainThread(s)) {
            // Another thread must not read the world's time: the main thread stamps it later.
            s.pending.push_back({std::string(kind), std::move(fields)});
            return;
        }
    }
    const double now = Time::time();
    std::lock_guard lock(s.mutex);
    WritePending(s, now);
    if (Attached(s)) Write(s, now, kind, fields);
}

int Trace::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    EnsureLogListener();
    s.mainThread = std::this_thread::get_id();
    int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Trace::RemoveListener(int id) {
    std::lock_guard lock(State().mutex);
    State().listeners.erase(id);
}

}  // namespace Engine
