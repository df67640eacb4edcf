// Log lines from other threads reach the trace without reading the world's time off the main
// thread: they wait for the main thread, which stamps and writes them at its next frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

// Keeps standard error quiet; collects nothing, since lines come from two threads at once.
class Quiet {
public:
    Quiet() { Log::SetStderrEnabled(false); }
    ~Quiet() { Log::SetStderrEnabled(true); }
};

// The trace's log lines as a listener sees them, and on which threads it was called.
class TraceLogLines {
public:
    TraceLogLines() {
        // The id is taken in the constructor body, after the member initialisers have run, so
        // main_ already holds this thread's id when the first line arrives. The lambda keeps a
        // pointer to this object, which therefore has to stay in place until the destructor
        // removes the listener.
        id_ = Trace::AddListener([this](const nlohmann::json& line) {
            // Checked before the event filter, so a trace event of another kind delivered on the
            // wrong thread is noticed too.
            if (std::this_thread::get_id() != main_) offMain_ = true;
            if (line["ev"] == "log") lines.push_back(line);
        });
    }
    ~TraceLogLines() { Trace::RemoveListener(id_); }
    bool calledOffMain() const { return offMain_; }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (auto& l : lines)
            out.push_back(l["text"].get<std::string>());
        return out;
    }
    std::vector<nlohmann::json> lines;

private:
    int id_ = 0;
    // The thread that builds this object counts as the main thread, so build it on the one that
    // steps the world.
    std::thread::id main_ = std::this_thread::get_id();
    bool offMain_ = false;
};

TEST(TraceThreads, AWorkerLineWaitsForTheNextFrameAndTakesTheGameTimeThere) {
    Quiet quiet;
    World world;
    TraceLogLines trace;
    // Moves the clock off zero first. The three lines below are then expected at 1.0, 1.5 and 2.0,
    // and a stamp left at zero cannot pass.
    world.Advance(1.0, 0.5f);

    // The worker logs one line per round and waits for the main thread to step once.
    std::mutex m;
    std::condition_variable cv;
    // Both counts are guarded by m and make the threads take turns: in round k the main thread
    // waits for logged > k, then the worker waits for stepped > k.
    int logged = 0, stepped = 0;
    std::thread worker([&] {
        for (int k = 0; k < 3; ++k) {
            // Logged before the count goes up, so once the main thread sees logged > k, line k is
            // already in the queue.
            Log::Info("worker " + std::to_string(k));
            std::unique_lock lock(m);
            ++logged;
            cv.notify_all();
            // The wait tests a count, so a wake-up without cause or a notification sent before the
            // wait began does no harm.
            cv.wait(lock, [&] { return stepped > k; });
        }
    });
    for (int k = 0; k < 3; ++k) {
        {
            std::unique_lock lock(m);
            cv.wait(lock, [&] { return logged > k; });
        }
        EXPECT_EQ(trace.lines.size(), static_cast<size_t>(k)) << "queued, not yet written";
        // Read before the step, because queued lines are written before the frame moves time on:
        // the line written by the first step carries 1.0, not 1.5.
        const double before = world.frameTime().time;
        world.Step(0.5f);
        // Stops the test here if the line is absent, since the checks below index lines[k].
        ASSERT_EQ(trace.lines.size(), static_cast<size_t>(k + 1));
        EXPECT_EQ(trace.lines[k]["text"], "worker " + std::to_string(k));
        EXPECT_DOUBLE_EQ(trace.lines[k]["t"].get<double>(), before);
        {
            std::lock_guard lock(m);
            ++stepped;
        }
        cv.notify_all();
    }
    worker.join();
    EXPECT_FALSE(trace.calledOffMain());
}

TEST(TraceThreads, LinesLoggedWhileTheMainThreadStepsAllArriveInOrderOnTheMainThread) {
    Quiet quiet;
    World world;
    TraceLogLines trace;
    constexpr int kLines = 300;
    std::thread worker([] {
        for (int i = 0; i < kLines; ++i)
            Log::Info("w" + std::to_string(i));
    });
    for (int frame = 0; frame < 200; ++frame) {
        world.Step(0.25f);
        // Frames 0, 20, up to 180 log a line, which makes the ten main lines expected at the end.
        if (frame % 20 == 0) Log::Info("main " + std::to_string(frame));
    }
    worker.join();
    // The worker may outlast the 200 frames. Joining it first and then stepping once more writes
    // whatever it queued after the last frame.
    world.Step(0.25f);

    std::vector<std::string> fromWorker;
    int fromMain = 0;
    double lastT = 0;
    for (auto& line : trace.lines) {
        std::string text = line["text"];
        if (text[0] == 'w') fromWorker.push_back(text);
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test that adds 0 or 1.
        fromMain += text.rfind("main ", 0) == 0;
        EXPECT_GE(line["t"].get<double>(), lastT) << "stamps never go back";
        lastT = line["t"].get<double>();
    }
    ASSERT_EQ(fromWorker.size(), static_cast<size_t>(kLines));
    for (int i = 0; i < kLines; ++i)
        EXPECT_EQ(fromWorker[i], "w" + std::to_string(i));
    EXPECT_EQ(fromMain, 10);
    EXPECT_FALSE(trace.calledOffMain());
}

TEST(TraceThreads, CloseWritesWhatOtherThreadsQueued) {
    Quiet quiet;
    // The process id in the name keeps test runs going on at the same time out of each other's
    // file.
    auto path = (std::filesystem::temp_directory_path() /
                 ("orin-trace-" + std::to_string(::getpid()) + ".jsonl"))
                    .string();
    World world;
    world.Advance(2.0, 0.5f);
    ASSERT_TRUE(Trace::Open(path));
    // Joined at once, so the line is queued before Close. No step runs in between, which leaves
    // the writing to Close.
    std::thread([] { Log::Warning("from a worker"); }).join();
    Trace::Close();
    std::ifstream in(path);
    std::string line, all;
    int count = 0;
    while (std::getline(in, line)) {
        all += line + "\n";
        auto j = nlohmann::json::parse(line);
        if (j["ev"] == "log" && j["text"] == "from a worker") {
            ++count;
            EXPECT_DOUBLE_EQ(j["t"].get<double>(), 2.0);
            EXPECT_EQ(j["level"], "warning");
        }
    }
    // Exactly one catches a lost line as well as one written twice; the whole file is shown on
    // failure.
    EXPECT_EQ(count, 1) << all;
    std::filesystem::remove(path);
}

}  // namespace
