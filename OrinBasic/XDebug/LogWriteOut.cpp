#include "OrinBasic/XDebug/LogWriteOut.h"

#include <cstdio>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/UserFolders.h"

namespace OrinBasic {
namespace {

// With no home folder known: a folder below the working directory.
std::filesystem::path UserDataDir() {
    std::string dir = Engine::UserFolders::DataDir();
    if (dir.empty()) return std::filesystem::path(".") / ".local" / "share" / "orin-chat";
    return dir;
}

void WriteItem(std::FILE* out, const LogItem& item) {
    std::string line = item.time.ToString() + " [" + Engine::LogLevelName(item.logType) + "] " +
                       item.messageString + "\n";
    if (!item.stackTrace.empty()) {
        line += item.stackTrace;
        if (line.back() != '\n') line += '\n';
    }
    std::fwrite(line.data(), 1, line.size(), out);
}

}  // namespace

std::filesystem::path LogWriteOut::DefaultPath() {
    return UserDataDir() / "debug.log";
}

LogWriteOut::LogWriteOut() : LogWriteOut(DefaultPath()) {}

LogWriteOut::LogWriteOut(std::filesystem::path file)
    : path_(std::move(file)), capture_(std::make_shared<Capture>()) {
    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    // Opened here, before the capture starts, so that a failure can be logged plainly.
    std::FILE* probe = std::fopen(path_.c_str(), "a");
    if (!probe) {
        Engine::Log::Error("debug log: cannot open '" + path_.string() +
                           "' for writing; the log capture is off");
        return;
    }
    std::fclose(probe);
    capture_->IsOpen = true;
    writer_ = std::thread(WriterLoop, capture_, path_);
    std::shared_ptr<Capture> capture = capture_;
    listenerId_ =
        Engine::Log::AddListener([capture](Engine::LogLevel level, const std::string& text) {
            Enqueue(*capture, text, std::string(), level);
        });
}

LogWriteOut::~LogWriteOut() {
    Release();
}

void LogWriteOut::OnLogMessageThread(const std::string& condition, const std::string& stackTrace,
                                     Engine::LogLevel type) {
    Enqueue(*capture_, condition, stackTrace, type);
}

void LogWriteOut::Enqueue(Capture& capture, const std::string& condition,
                          const std::string& stackTrace, Engine::LogLevel type) {
    {
        std::lock_guard lock(capture.m_writeObject);
        if (!capture.IsOpen) return;
        capture.m_vLogs.push_back({condition, stackTrace, type, Engine::DateTime::LocalNow()});
        ++capture.captured;
    }
    // Set after the lock is released, so the writer does not wake into a held lock.
    capture.m_writeEvent.Set();
}

void LogWriteOut::WriterLoop(std::shared_ptr<Capture> capture, std::filesystem::path path) {
    std::FILE* out = std::fopen(path.c_str(), "a");
    bool open = true;
    while (open) {
        capture->m_writeEvent.Wait();
        // Reset before draining: a message queued while the batch is written sets the event
        // again and is taken by the next round.
        capture->m_writeEvent.Reset();
        std::deque<LogItem> batch;
        {
            std::lock_guard lock(capture->m_writeObject);
            batch.swap(capture->m_vLogs);
            open = capture->IsOpen;
        }
        if (out) {
            for (const LogItem& item : batch)
                WriteItem(out, item);
            std::fflush(out);
        }
        {
            std::lock_guard lock(capture->m_writeObject);
            capture->written += batch.size();
            if (!open) capture->writerDone = true;
        }
        capture->drained.notify_all();
    }
    if (out) std::fclose(out);
}

void LogWriteOut::Release() {
    if (!writer_.joinable()) return;
    // The listener goes first, so the last drain below sees every message it will ever get.
    Engine::Log::RemoveListener(listenerId_);
    {
        std::lock_guard lock(capture_->m_writeObject);
        capture_->IsOpen = false;
    }
    // Closed before the wake-up, so a writer that wakes from it always sees the capture closed
    // and ends after its last drain.
    capture_->m_writeEvent.Set();
    writer_.join();
}

bool LogWriteOut::Flush() {
    std::unique_lock lock(capture_->m_writeObject);
    if (!capture_->IsOpen) return false;
    uint64_t target = capture_->captured;
    capture_->drained.wait(lock,
                           [&] { return capture_->written >= target || capture_->writerDone; });
    return capture_->written >= target;
}

bool LogWriteOut::IsOpen() const {
    std::lock_guard lock(capture_->m_writeObject);
    return capture_->IsOpen;
}

}  // namespace OrinBasic
