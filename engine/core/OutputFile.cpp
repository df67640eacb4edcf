#include "engine/core/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace Engine {
namespace fs = std::filesystem;

namespace {

std::string ErrnoText() {
    return std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes, std::string& error) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = "writing failed: " + (n < 0 ? ErrnoText() : std::string("no progress"));
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

bool OutputFile::WriteReplacing(const std::string& path, std::string_view bytes,
                                std::string& error) {
    if (path.empty()) {
        error = "no file name was given";
        return false;
    }
    fs::path target(path);
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec) target = resolved;
    }
    struct stat info {};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "it is a folder; name a file"
                                      : "it is not a regular file (a device or a pipe), which "
                                        "cannot be replaced; name a file";
        return false;
    }
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    std::string temp = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = "cannot create a file in the folder '" + dir.string() + "': " + ErrnoText();
        return false;
    }
    bool ok = WriteAll(fd, bytes, error);
    // mkstemp makes the file private; the result gets the mode of the file it replaces, or the
    // usual mode of a new file (the umask is not read: changing it, even briefly, would race
    // with other threads creating files).
    const mode_t mode = exists ? (info.st_mode & 07777) : 0644;
    if (ok && ::fchmod(fd, mode) != 0) {
        error = "cannot set the file's permissions: " + ErrnoText();
        ok = false;
    }
    // The flush to disk is where a full disk shows up when the writes were only buffered.
    if (ok && ::fsync(fd) != 0) {
        error = "writing failed: " + ErrnoText();
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = "closing failed: " + ErrnoText();
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        error = "cannot rename the written file over it: " + ErrnoText();
        ok = false;
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

}  // namespace Engine
