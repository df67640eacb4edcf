#pragma once
// Collects engine log lines for a test and keeps them off standard error while it lives.
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Engine::test {

class LogCapture {
public:
    // Lines below `lowest` are not collected (they still stay off standard error).
    explicit LogCapture(LogLevel lowest = LogLevel::Info) {
        Log::SetStderrEnabled(false);
        id_ = Log::AddListener([this, lowest](LogLevel level, const std::string& line) {
            if (level >= lowest) lines.push_back(line);
        });
    }
    ~LogCapture() {
        Log::RemoveListener(id_);
        Log::SetStderrEnabled(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(const std::string& part) const {
        int n = 0;
        for (const std::string& line : lines)
            n += line.find(part) != std::string::npos;
        return n;
    }
    bool Contains(const std::string& part) const { return Count(part) > 0; }
    std::string Joined() const {
        std::string all;
        for (const std::string& line : lines)
            all += line + "\n";
        return all;
    }

    std::vector<std::string> lines;

private:
    int id_ = 0;
};

// Warnings and errors only: what a test of bad input looks for.
class ProblemLogCapture : public LogCapture {
public:
    ProblemLogCapture() : LogCapture(LogLevel::Warning) {}
};

}  // namespace Engine::test
