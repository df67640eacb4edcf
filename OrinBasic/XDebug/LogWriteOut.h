#pragma once
// Capture of the engine log to a file. Once created, a writer receives every engine log message
// (from any thread), stamps it with the local time, queues it, and a background thread of its own
// writes the queue to the file:
//   2026-12-22 21:26:20 [error] [net]send failed
// followed by the stack trace's lines, if a message has one. The default file is debug.log in the
// user data folder (Engine::UserFolders: $XDG_DATA_HOME/orin-chat/ when that is absolute, else
// ~/.local/share/orin-chat/); it is appended to.
//
// Release (also run by the destructor) stops the capture, writes what is still queued and ends
// the thread. Flush waits until every message captured so far is in the file.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "OrinBasic/XDebug/LogItem.h"
#include "OrinBasic/XDebug/ManualResetEvent.h"

namespace OrinBasic {

class LogWriteOut {
public:
    LogWriteOut();
    explicit LogWriteOut(std::filesystem::path file);
    ~LogWriteOut();
    LogWriteOut(const LogWriteOut&) = delete;
    LogWriteOut& operator=(const LogWriteOut&) = delete;

    static std::filesystem::path DefaultPath();

    // The engine log's handler; runs on the thread that logs.
    void OnLogMessageThread(const std::string& condition, const std::string& stackTrace,
                            Engine::LogLevel type);
    void Release();
    // False when the writer is not running (released, or the file could not be opened).
    bool Flush();

    bool IsOpen() const;
    const std::filesystem::path& FilePath() const { return path_; }

private:
    // Shared with the log listener, which may still be running on another thread while the
    // writer is being destroyed.
    struct Capture {
        std::mutex m_writeObject;  // guards the queue and the counters
        std::deque<LogItem> m_vLogs;
        ManualResetEvent m_writeEvent;
        bool IsOpen = false;
        uint64_t captured = 0;
        uint64_t written = 0;
        bool writerDone = false;
        std::condition_variable drained;
    };

    static void Enqueue(Capture& capture, const std::string& condition,
                        const std::string& stackTrace, Engine::LogLevel type);
    static void WriterLoop(std::shared_ptr<Capture> capture, std::filesystem::path path);

    std::filesystem::path path_;
    std::shared_ptr<Capture> capture_;
    std::thread writer_;
    int listenerId_ = 0;
};

}  // namespace OrinBasic
