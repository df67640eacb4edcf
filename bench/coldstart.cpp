// Cold start of the game, from process start to the first hub frame that shows the four start
// characters listed and their conversations rebuilt: the built orin-chat executable is run as a
// child process, headless, for three frames (`orin-chat --headless --frames 3 --content
// <source>/content --save <file>`; the hub builds its lists in the first frame, its items create
// the conversation screens in the second, and the screens rebuild their transcripts from the
// save in the third), and the time from spawning it to its exit is measured. That covers loading
// the libraries, the settings, the save file, the first scene with its start-up sequence, the
// hub, item and conversation templates, three rendered frames, and the shutdown that stores the
// leave time. No screenshot is written (encoding a PNG would add 50-100 ms that a player never
// waits for).
//
//   later:0  a fresh save file every iteration (first start: the store is erased and filled)
//   later:1  the same save file again and again (later start)
//   later:2  a later start on a save in the middle of chapter 2: characters 1 and 2 rebuild their
//            first chapter and the first reply of the second, 7 and 8 (one chapter each) their
//            first chapter up to its end
//
// peak_rss_MB is the largest peak resident set of the child processes (ru_maxrss).
//
// BM_ColdStartVsHelp/frames:F: the same start (fresh save, F headless frames; 1 is the first
// frame) paired with a bare `orin-chat --help` of the same binary, run one after the other in
// every iteration so that both see the same machine load. The time is the game's; x_help is the
// game's total time over the help's, the start's cost above loading the program at all.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A temporary folder for the save file and the user data folder of the child.
class Sandbox {
public:
    Sandbox() {
        std::string pattern = (fs::temp_directory_path() / "orin-coldstart-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~Sandbox() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    void RemoveSave() const {
        std::error_code ec;
        for (const char* file : {"save.sqlite", "save.sqlite-wal", "save.sqlite-shm"})
            fs::remove(path_ / file, ec);
    }

private:
    fs::path path_;
};

struct ChildResult {
    bool ok = false;
    long maxRssKb = 0;
};

// Runs the game headless for one frame; its output goes to /dev/null, its analytics event file
// to the sandbox, and SDL is asked for its dummy drivers.
ChildResult Run(const Sandbox& sandbox, std::vector<std::string> args) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("XDG_DATA_HOME=", 0) != 0 && entry.rfind("SDL_VIDEODRIVER=", 0) != 0 &&
            entry.rfind("SDL_AUDIODRIVER=", 0) != 0)
            env.push_back(entry);
    }
    env.push_back("XDG_DATA_HOME=" + (sandbox / "data"));
    env.push_back("SDL_VIDEODRIVER=dummy");
    env.push_back("SDL_AUDIODRIVER=dummy");

    std::vector<char*> argv, envp;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ChildResult result;
    if (spawned != 0) return result;
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid) return result;
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.maxRssKb = usage.ru_maxrss;
    return result;
}

ChildResult RunGameOnce(const Sandbox& sandbox, int frames = 3) {
    return Run(sandbox,
               {ORIN_CHAT_EXE, "--headless", "--frames", std::to_string(frames), "--content",
                ORIN_SOURCE_DIR "/content", "--save", sandbox / "save.sqlite"});
}

// The story positions and reply lists of a save in the middle of chapter 2.
bool WriteMidStory(const Sandbox& sandbox) {
    const std::pair<const char*, const char*> keys[] = {
        {"PlayerIDLevel_1_0", "0_0_0|0_0_1|0_1_0|-1_1_1"},
        {"PlayerIDLevel_1_1", "0_0_0"},
        {"PlayerInNowLeves_1", "1|0_0_0"},
        {"PlayerIDLevel_2_0", "0_0_0|0_0_1|-1_0_2"},
        {"PlayerIDLevel_2_1", "0_0_0"},
        {"PlayerInNowLeves_2", "1|0_0_0"},
        {"PlayerIDLevel_7_0", "0_0_0|0_0_1"},
        {"PlayerInNowLeves_7", "0|0_0_0|0_0_1"},
        {"PlayerIDLevel_8_0", "0_0_0|0_0_1"},
        {"PlayerInNowLeves_8", "0|0_0_0|0_0_1"},
    };
    for (const auto& [key, value] : keys)
        if (!Run(sandbox, {ORIN_CHAT_EXE, "save", "set", key, "string", value, "--save",
                           sandbox / "save.sqlite"})
                 .ok)
            return false;
    return true;
}

void BM_ColdStartToFirstHubFrame(benchmark::State& state) {
    const bool later = state.range(0) != 0;
    const bool midStory = state.range(0) == 2;
    Sandbox sandbox;
    if (later && !RunGameOnce(sandbox).ok) {
        state.SkipWithError("orin-chat failed on its first start; run it by hand to see why");
        return;
    }
    if (midStory && !WriteMidStory(sandbox)) {
        state.SkipWithError("orin-chat save set failed; run it by hand to see why");
        return;
    }
    long peakKb = 0;
    for (auto _ : state) {
        if (!later) {
            state.PauseTiming();
            sandbox.RemoveSave();
            state.ResumeTiming();
        }
        const ChildResult run = RunGameOnce(sandbox);
        if (!run.ok) {
            state.SkipWithError("orin-chat did not exit with 0; run it by hand to see why");
            break;
        }
        peakKb = std::max(peakKb, run.maxRssKb);
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024.0;
    state.SetLabel(midStory ? "mid chapter 2" : later ? "later start" : "fresh save");
}
BENCHMARK(BM_ColdStartToFirstHubFrame)
    ->ArgName("later")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ColdStartVsHelp(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int frames = static_cast<int>(state.range(0));
    Sandbox sandbox;
    double gameSeconds = 0, helpSeconds = 0;
    long peakKb = 0;
    for (auto _ : state) {
        sandbox.RemoveSave();
        const Clock::time_point t0 = Clock::now();
        const ChildResult help = Run(sandbox, {ORIN_CHAT_EXE, "--help"});
        const Clock::time_point t1 = Clock::now();
        const ChildResult game = RunGameOnce(sandbox, frames);
        const Clock::time_point t2 = Clock::now();
        if (!help.ok || !game.ok) {
            state.SkipWithError("orin-chat did not exit with 0; run it by hand to see why");
            break;
        }
        const double seconds = std::chrono::duration<double>(t2 - t1).count();
        helpSeconds += std::chrono::duration<double>(t1 - t0).count();
        gameSeconds += seconds;
        state.SetIterationTime(seconds);
        peakKb = std::max(peakKb, game.maxRssKb);
    }
    state.counters["x_help"] = helpSeconds > 0 ? gameSeconds / helpSeconds : 0;
    state.counters["help_ms"] =
        state.iterations() ? 1e3 * helpSeconds / static_cast<double>(state.iterations()) : 0;
    state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK(BM_ColdStartVsHelp)
    ->ArgName("frames")
    ->Arg(1)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
