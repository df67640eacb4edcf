#include "engine/core/Trace.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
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

struct ListenerEntry {
    int id = 0;
    Trace::Listener listener;
    // Empty: every kind.
    std::vector<std::string> kinds;
    // Removed while lines were being handed out: skipped, and dropped once none is.
    bool removed = false;

    bool Takes(std::string_view kind) const {
        if (removed) return false;
        if (kinds.empty()) return true;
        return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
    }
};

struct TraceState {
    std::recursive_mutex mutex;
    std::ofstream file;
    std::string path;
    // A write or the close failed since Open: the file is closed and Close reports it.
    bool failed = false;
    // In the order they were added. Each entry has its own allocation, so a listener that adds
    // another while it runs is not moved away under itself.
    std::vector<std::unique_ptr<ListenerEntry>> listeners;
    int liveListeners = 0;
    // How deep lines are being handed out (a listener may emit); entries are only erased at 0.
    int dispatching = 0;
    bool removedWhileDispatching = false;
    int nextId = 1;
    int logListener = 0;
    // The file is open or a listener is registered. Kept beside the locked state so that
    // Enabled and an Emit with nothing attached take no lock.
    std::atomic<bool> attached{false};
    // Lines of other threads wait in `pending`; the flag lets the main thread's frame skip the
    // lock when there are none.
    std::atomic<bool> hasPending{false};
    // The thread whose world's time stamps the lines; the one that attached the trace.
    std::atomic<std::thread::id> mainThread{};
    // Lines emitted on other threads, waiting for the main thread.
    std::vector<PendingLine> pending;
};

TraceState& State() {
    static TraceState state;
    return state;
}

bool Attached(const TraceState& s) {
    return s.file.is_open() || s.liveListeners > 0;
}

// After the file or the listeners changed, with the state locked.
void UpdateAttached(TraceState& s) {
    s.attached.store(Attached(s), std::memory_order_release);
}

bool Wanted(const TraceState& s, std::string_view kind) {
    if (s.file.is_open()) return true;
    for (const auto& l : s.listeners)
        if (l->Takes(kind)) return true;
    return false;
}

// Engine log lines join the trace while something takes them.
void EnsureLogListener() {
    auto& s = State();
    if (s.logListener) return;
    s.logListener = Log::AddListener([](LogLevel level, const std::string& text) {
        if (!Trace::Enabled("log")) return;
        Trace::Emit("log", {{"level", LogLevelName(level)}, {"text", text}});
    });
}

// Closes the file after a failed write or close and logs it once; the log line itself reaches
// only the listeners, as the file is closed by then.
void Fail(TraceState& s, const std::string& what) {
    const int saved = errno;
    s.file.close();
    s.file.clear();
    UpdateAttached(s);
    if (s.failed) return;
    s.failed = true;
    errno = saved;
    Log::Error("trace: cannot write the trace file '" + s.path + "': " + what +
               "; the trace stops here and the run ends with exit code 1");
}

// Drops the entries removed while lines were handed out, once none is.
class Dispatching {
public:
    explicit Dispatching(TraceState& s) : s_(s) { ++s_.dispatching; }
    ~Dispatching() {
        if (--s_.dispatching > 0 || !s_.removedWhileDispatching) return;
        s_.removedWhileDispatching = false;
        std::erase_if(s_.listeners, [](const auto& l) { return l->removed; });
    }
    Dispatching(const Dispatching&) = delete;
    Dispatching& operator=(const Dispatching&) = delete;

private:
    TraceState& s_;
};

// Stamps the time the way every line carries it: rounded to the microsecond, so lines stay short
// and stable.
double Stamp(double gameTime) {
    return static_cast<double>(static_cast<int64_t>(gameTime * 1e6 + 0.5)) / 1e6;
}

// Writes one stamped line to the file and hands it to the listeners; the main thread only, with
// the state locked.
void Write(TraceState& s, std::string_view kind, const Trace::Line& line) {
    if (s.file.is_open()) {
        s.file << line.json().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
               << '\n';
        s.file.flush();
        if (!s.file) Fail(s, std::string("writing failed: ") + std::strerror(errno));
    }
    // Listeners added meanwhile first see the next line; removed ones are skipped.
    Dispatching dispatching(s);
    const size_t count = s.listeners.size();
    for (size_t i = 0; i < count; ++i) {
        ListenerEntry* l = s.listeners[i].get();
        if (l->Takes(kind)) l->listener(line);
    }
}

void Write(TraceState& s, double gameTime, std::string_view kind, nlohmann::json&& fields) {
    if (!Wanted(s, kind)) return;
    nlohmann::json object = fields.is_object() ? std::move(fields) : nlohmann::json::object();
    Write(s, kind, Trace::Line(Stamp(gameTime), kind, object));
}

// Writes the queued lines of other threads; the main thread only, with the state locked.
void WritePending(TraceState& s, double gameTime) {
    // A listener may emit more; those wait in the list for the next round.
    while (!s.pending.empty()) {
        std::vector<PendingLine> lines = std::move(s.pending);
        s.pending.clear();
        s.hasPending.store(false, std::memory_order_relaxed);
        if (!Attached(s)) return;
        for (PendingLine& p : lines)
            Write(s, gameTime, p.kind, std::move(p.fields));
    }
}

bool OnMainThread(const TraceState& s) {
    return std::this_thread::get_id() == s.mainThread.load(std::memory_order_relaxed);
}

}  // namespace

bool Trace::Open(const std::string& path) {
    auto& s = State();
    {
        std::lock_guard lock(s.mutex);
        s.file.close();
        s.failed = false;
        s.path = path;
        s.mainThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
        s.file.open(path, std::ios::out | std::ios::trunc);
        UpdateAttached(s);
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
        UpdateAttached(s);
    }
    const bool ok = !s.failed;
    s.failed = false;
    return ok;
}

bool Trace::Enabled() {
    return State().attached.load(std::memory_order_acquire);
}

bool Trace::Enabled(std::string_view kind) {
    auto& s = State();
    if (!s.attached.load(std::memory_order_acquire)) return false;
    std::lock_guard lock(s.mutex);
    return Wanted(s, kind);
}

void Trace::FlushPending() {
    auto& s = State();
    if (!s.hasPending.load(std::memory_order_acquire) || !OnMainThread(s)) return;
    // Read outside the lock: the time is the main thread's, and reading it takes no lock.
    const double now = Time::time();
    std::lock_guard lock(s.mutex);
    WritePending(s, now);
}

void Trace::Emit(std::string_view kind, nlohmann::json fields) {
    auto& s = State();
    if (!s.attached.load(std::memory_order_acquire)) return;
    if (!OnMainThread(s)) {
        std::lock_guard lock(s.mutex);
        if (!Attached(s)) return;
        // Another thread must not read the world's time: the main thread stamps it later.
        s.pending.push_back({std::string(kind), std::move(fields)});
        s.hasPending.store(true, std::memory_order_release);
        return;
    }
    const double now = Time::time();
    std::lock_guard lock(s.mutex);
    WritePending(s, now);
    if (Attached(s)) Write(s, now, kind, std::move(fields));
}

void Trace::Emit(std::string_view kind, std::initializer_list<Field> fields) {
    auto& s = State();
    if (!s.attached.load(std::memory_order_acquire)) return;
    if (!OnMainThread(s)) {
        nlohmann::json object = nlohmann::json::object();
        for (const Field& f : fields)
            object.emplace(std::string(f.name), f.value.TakeJson());
        Emit(kind, std::move(object));
        return;
    }
    const double now = Time::time();
    std::lock_guard lock(s.mutex);
    // Queued lines of other threads go out first, as with any line.
    WritePending(s, now);
    if (Attached(s) && Wanted(s, kind)) Write(s, kind, Line(Stamp(now), kind, fields));
}

nlohmann::json Trace::Value::TakeJson() const {
    switch (type_) {
        case Type::Null:
            return nullptr;
        case Type::Bool:
            return bool_;
        case Type::Int:
            return int_;
        case Type::Unsigned:
            return unsigned_;
        case Type::Float:
            return float_;
        case Type::Text:
            return std::string(text_);
        case Type::Json:
            break;
    }
    return std::move(json_);
}

Trace::Line::Line(double time, std::string_view kind, std::initializer_list<Field> fields)
    : time_(time), kind_(kind), fields_(fields) {}

Trace::Line::Line(double time, std::string_view kind, nlohmann::json& object)
    : time_(time), kind_(kind), object_(&object) {}

Trace::Line::Found Trace::Line::Find(std::string_view name) const {
    if (object_) {
        auto it = object_->find(name);
        if (it != object_->end()) return {nullptr, &*it};
        return {};
    }
    for (const Field& f : fields_)
        if (f.name == name) return {&f.value, nullptr};
    return {};
}

std::string_view Trace::Line::Text(std::string_view name) const {
    const Found f = Find(name);
    if (f.value) return f.value->type() == Value::Type::Text ? f.value->text() : std::string_view();
    if (f.json)
        return f.json->is_string() ? std::string_view(f.json->get_ref<const std::string&>())
                                   : std::string_view();
    return name == "ev" ? kind_ : std::string_view();
}

int Trace::Line::Int(std::string_view name) const {
    const Found f = Find(name);
    if (f.value) {
        switch (f.value->type()) {
            case Value::Type::Int:
                return static_cast<int>(f.value->intValue());
            case Value::Type::Unsigned:
                return static_cast<int>(f.value->unsignedValue());
            case Value::Type::Float:
                return static_cast<int>(f.value->floatValue());
            default:
                return 0;
        }
    }
    if (f.json) return f.json->is_number() ? f.json->get<int>() : 0;
    return name == "t" ? static_cast<int>(time_) : 0;
}

bool Trace::Line::Bool(std::string_view name) const {
    const Found f = Find(name);
    if (f.value) return f.value->type() == Value::Type::Bool && f.value->boolValue();
    return f.json && f.json->is_boolean() && f.json->get<bool>();
}

const nlohmann::json* Trace::Line::Array(std::string_view name) const {
    const Found f = Find(name);
    const nlohmann::json* json =
        f.value && f.value->type() == Value::Type::Json ? &f.value->jsonValue() : f.json;
    return json && json->is_array() ? json : nullptr;
}

const nlohmann::json& Trace::Line::json() const {
    if (complete_) return *object_;
    if (!object_) {
        built_ = nlohmann::json::object();
        for (const Field& f : fields_)
            built_.emplace(std::string(f.name), f.value.TakeJson());
        // From here on the members are read from the object: the held JSON values moved in.
        object_ = &built_;
    }
    // A field named `t` or `ev` stands in for the stamp or the kind, as it always has.
    object_->emplace("t", time_);
    object_->emplace("ev", kind_);
    complete_ = true;
    return *object_;
}

int Trace::AddListener(Listener listener, std::vector<std::string> kinds) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    EnsureLogListener();
    s.mainThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
    auto entry = std::make_unique<ListenerEntry>();
    entry->id = s.nextId++;
    entry->listener = std::move(listener);
    entry->kinds = std::move(kinds);
    const int id = entry->id;
    s.listeners.push_back(std::move(entry));
    ++s.liveListeners;
    UpdateAttached(s);
    return id;
}

void Trace::RemoveListener(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto it = std::find_if(s.listeners.begin(), s.listeners.end(),
                           [id](const auto& l) { return l->id == id && !l->removed; });
    if (it == s.listeners.end()) return;
    --s.liveListeners;
    if (s.dispatching > 0) {
        // The entry may be running right now: it is dropped once the line is handed out.
        (*it)->removed = true;
        s.removedWhileDispatching = true;
    } else {
        s.listeners.erase(it);
    }
    UpdateAttached(s);
}

}  // namespace Engine
