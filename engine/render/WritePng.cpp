// PNG output of pictures (screenshots, image checks) through stb_image_write, whose
// implementation Debian's libstb already contains.
#include <stb_image_write.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/OutputFile.h"
#include "engine/render/Renderer.h"

namespace Engine {

bool WritePng(const Picture& picture, const std::string& path) {
    const size_t needed =
        picture.Empty() ? 0 : static_cast<size_t>(picture.width) * picture.height * 4;
    if (needed == 0 || picture.rgba.size() < needed) {
        Log::Error("render: cannot write '" + path + "': the picture '" + picture.source +
                   "' has no complete pixels (" + std::to_string(picture.width) + " x " +
                   std::to_string(picture.height) + ", " + std::to_string(picture.rgba.size()) +
                   " bytes)");
        return false;
    }
    // Encoded in memory, then written beside the target and renamed over it: a failed write
    // (a full disk) leaves no truncated picture behind.
    std::string bytes;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &bytes, picture.width, picture.height, 4,
                                picture.rgba.data(), picture.width * 4)) {
        Log::Error("render: cannot encode the PNG file '" + path + "'");
        return false;
    }
    std::string error;
    if (!OutputFile::WriteReplacing(path, bytes, error)) {
        Log::Error("render: cannot write the PNG file '" + path + "': " + error);
        return false;
    }
    return true;
}

}  // namespace Engine
