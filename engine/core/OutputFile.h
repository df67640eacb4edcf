#pragma once
// Whole output files (screenshots, image checks) written so that a reader never finds half a
// file: the bytes go to a temporary file beside the target (same folder, so the rename cannot
// cross file systems), every write, the flush to disk and the close are checked, and only a
// complete file is renamed over the target. On any failure the temporary file is removed and the
// target is left as it was.
//
// The target must be a regular file or not exist yet: a device, pipe or folder (/dev/full,
// /dev/stdout) cannot be replaced by a rename and is refused. A symbolic link is followed, so
// the file it names is replaced and the link stays.
#include <string>
#include <string_view>

namespace Engine {

class OutputFile {
public:
    // False with `error` set (a sentence without the path) when the file could not be written.
    static bool WriteReplacing(const std::string& path, std::string_view bytes, std::string& error);
};

}  // namespace Engine
