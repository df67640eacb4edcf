#pragma once
// Decodes picture files held in memory into straight RGBA8 pictures. The header is read first: a
// picture with a side above Picture::kMaxSide is refused before its pixels are decoded (they
// alone could take gigabytes).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Picture.h"

namespace Engine {

class PictureDecoder {
public:
    // Any format the decoder knows; null with the reason in `error` when it cannot (and
    // `tooLarge` set when the reason is the size).
    static std::shared_ptr<Picture> Decode(const uint8_t* data, size_t size, std::string& error,
                                           bool* tooLarge = nullptr);
    // Only PNG and JPEG, told by their signatures: what a downloaded picture may be.
    static std::shared_ptr<Picture> DecodePngOrJpeg(const uint8_t* data, size_t size,
                                                    std::string& error);
};

}  // namespace Engine
