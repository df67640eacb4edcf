#pragma once
// The engine log: every line goes to standard error and to every registered listener (the trace
// writer, the framework's log capture). Safe to call from any thread; listeners run on the thread
// that logs.
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Logs `text` only the first time this exact text is seen (missing pictures, bad tags).
    static void WarningOnce(std::string_view text);

    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Standard error output can be silenced (benchmarks, tests that expect errors, tools that
    // write the log elsewhere). Returns the state before, for putting it back.
    static bool SetStderrEnabled(bool enabled);
    static bool StderrEnabled();
};

}  // namespace Engine
