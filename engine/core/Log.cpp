#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <set>

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Listener> listeners;
    std::set<std::string, std::less<>> onceSeen;
    int nextId = 1;
    bool toStderr = true;
};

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
    std::string line(text);
    std::map<int, Listener> listeners;
    bool toStderr;
    {
        std::lock_guard lock(State().mutex);
        listeners = State().listeners;
        toStderr = State().toStderr;
    }
    if (toStderr) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.c_str());
    for (auto& [id, listener] : listeners)
        listener(level, line);
}

void Log::WarningOnce(std::string_view text) {
    {
        std::lock_guard lock(State().mutex);
        if (!State().onceSeen.emplace(text).second) return;
    }
    Write(LogLevel::Warning, text);
}

int Log::AddListener(Listener listener) {
    std::lock_guard lock(State().mutex);
    int id = State().nextId++;
    State().listeners.emplace(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    std::lock_guard lock(State().mutex);
    State().listeners.erase(id);
}

void Log::SetStderrEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().toStderr = enabled;
}

}  // namespace Engine
