// PNG output of pictures (screenshots, image checks) through stb_image_write, whose
// implementation Debian's libstb already contains.
#include <stb_image_write.h>

#include "engine/core/Log.h"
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
    if (!stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.rgba.data(),
                        picture.width * 4)) {
        Log::Error("render: cannot write the PNG file '" + path +
                   "'; check that its folder exists and is writable");
        return false;
    }
    return true;
}

}  // namespace Engine
