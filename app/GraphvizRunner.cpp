/*
 * Converts DOT text to SVG by running Graphviz's `dot` as a child process. The graph, the picture
 * and the child's error text pass through files in a scratch folder, which is removed on every
 * return path. ToSvg writes the input, starts the child, waits for it and only then reads a
 * result; on failure it fills `error` and leaves `svg` untouched.
 */
#include "app/GraphvizRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

// POSIX leaves this declaration to the program; it hands the child our environment.
extern char** environ;

namespace OrinChat {
namespace {

// A temporary folder removed with its files when it goes away.
class Scratch {
public:
    Scratch() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orin-graph-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and `pattern` then
        // holds the real name. On failure path_ stays empty, which is what ok() tests.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        // The error code form keeps a failed removal from throwing out of the destructor.
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    bool ok() const { return !path_.empty(); }
    std::string operator/(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

bool GraphvizRunner::ToSvg(const std::string& dot, std::string& svg, std::string& error) {
    Scratch scratch;
    if (!scratch.ok()) {
        error = std::string("no temporary folder for dot: ") + std::strerror(errno);
        return false;
    }
    const std::string input = scratch / "graph.dot";
    const std::string output = scratch / "graph.svg";
    const std::string messages = scratch / "dot.log";
    {
        // The inner block closes the file before dot opens it.
        std::ofstream out(input, std::ios::binary);
        out << dot;
        if (!out.flush()) {
            error = "the graph could not be written to " + input;
            return false;
        }
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With null devices for input and output, dot can neither wait on the terminal nor mix text
    // into our standard output.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, messages.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::string program = "dot", format = "-Tsvg", out = "-o", in = input, to = output;
    // argv takes non-const pointers, hence the named strings above, which must live until the
    // spawn call.
    char* argv[] = {program.data(), format.data(), out.data(), to.data(), in.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "dot", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        // posix_spawnp returns the error number itself, so errno is not used here.
        error = std::string("Graphviz `dot` could not be started (") + std::strerror(spawned) +
                "); install the Debian package graphviz (scripts/install-deps.sh)";
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait, which is then simply repeated.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) {
            error = std::string("waiting for dot failed: ") + std::strerror(errno);
            return false;
        }
    // A child killed by a signal has no exit status, so WIFEXITED is tested first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string said = Read(messages);
        // A spawn may succeed although the program cannot be run; the child then exits with 127.
        if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
            said = "dot was not found; install the Debian package graphviz";
        error = "dot failed: " + (said.empty() ? std::string("no message") : said);
        return false;
    }
    svg = Read(output);
    return true;
}

}  // namespace OrinChat
