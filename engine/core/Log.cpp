/*
 * Delivers log lines to standard error and to the registered listeners. One process-wide state,
 * guarded by a mutex, holds the listener list, the texts already warned about and the standard
 * error switch. Write takes what it needs under the lock and does the output after releasing it.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
namespace {

struct ListenerEntry {
    int id;
    Log::Listener listener;
};
using Listeners = std::vector<ListenerEntry>;

struct LogState {
    std::mutex mutex;
    // Replaced as a whole when a listener comes or goes, so that a line takes the list as it
    // stands with one reference instead of a copy, and a listener may add or remove listeners
    // (or a thread may, meanwhile) without touching the list being walked.
    std::shared_ptr<const Listeners> listeners = std::make_shared<const Listeners>();
    // Entries are not removed, so a text with a changing number in it counts as new each time and
    // adds another entry.
    std::set<std::string, std::less<>> onceSeen;
    int nextId = 1;
    bool toStderr = true;
};

// Built on first use, so logging works even from another file's static initialisers.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    std::shared_ptr<const Listeners> listeners;
    bool toStderr;
    {
        // The lock ends with this block: a listener that logs or adds a listener would otherwise
        // deadlock on the mutex. In return, a listener removed meanwhile may still receive this
        // line.
        std::lock_guard lock(State().mutex);
        listeners = State().listeners;
        toStderr = State().toStderr;
    }
    std::string line(text);
    if (toStderr) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.c_str());
    for (const ListenerEntry& l : *listeners)
        l.listener(level, line);
}

void Log::WarningOnce(std::string_view text) {
    {
        // Released before Write, which locks the same mutex.
        std::lock_guard lock(State().mutex);
        if (!State().onceSeen.emplace(text).second) return;
    }
    Write(LogLevel::Warning, text);
}

int Log::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    const int id = s.nextId++;
    auto changed = std::make_shared<Listeners>(*s.listeners);
    changed->push_back({id, std::move(listener)});
    s.listeners = std::move(changed);
    return id;
}

void Log::RemoveListener(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Lines being delivered still walk the old list, so the change is made on a copy. An unknown
    // id changes nothing.
    auto changed = std::make_shared<Listeners>(*s.listeners);
    std::erase_if(*changed, [id](const ListenerEntry& l) { return l.id == id; });
    s.listeners = std::move(changed);
}

bool Log::SetStderrEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    return std::exchange(State().toStderr, enabled);
}

bool Log::StderrEnabled() {
    std::lock_guard lock(State().mutex);
    return State().toStderr;
}

}  // namespace Engine
