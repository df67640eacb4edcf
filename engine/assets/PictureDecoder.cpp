/*
 * Turns encoded image bytes into a Picture by way of stb_image. Decode checks the byte count, then
 * the dimensions in the header, and only then decodes and copies the pixels out; a step that fails
 * returns null with a message in `error`. DecodePngOrJpeg puts a signature check in front and
 * leaves the rest to Decode.
 */
#include "engine/assets/PictureDecoder.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace Engine {

std::shared_ptr<Picture> PictureDecoder::Decode(const uint8_t* data, size_t size,
                                                std::string& error, bool* tooLarge) {
    if (tooLarge) *tooLarge = false;
    // stb_image takes the length as an int, so a larger size would not survive the cast below.
    if (size > static_cast<size_t>(INT_MAX)) {
        error = "the file is larger than 2 GiB";
        return nullptr;
    }
    int width = 0, height = 0, channels = 0;
    const int length = static_cast<int>(size);
    // A header that cannot be read is not reported here: control goes on to the load below, which
    // supplies the reason.
    if (stbi_info_from_memory(data, length, &width, &height, &channels) &&
        (width > Picture::kMaxSide || height > Picture::kMaxSide)) {
        if (tooLarge) *tooLarge = true;
        error = "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels, more than " + std::to_string(Picture::kMaxSide) + " on a side";
        return nullptr;
    }
    // The final 4 asks for RGBA whatever the file holds, while `channels` receives the file's own
    // count; the copy below therefore multiplies by 4, so 2 x 3 pixels give 24 bytes.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        error = std::string("the picture cannot be decoded (") +
                (reason ? reason : "unknown format") + ")";
        return nullptr;
    }
    auto picture = std::make_shared<Picture>();
    picture->width = width;
    picture->height = height;
    picture->rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return picture;
}

std::shared_ptr<Picture> PictureDecoder::DecodePngOrJpeg(const uint8_t* data, size_t size,
                                                         std::string& error) {
    static const uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static const uint8_t jpeg[] = {0xff, 0xd8, 0xff};
    // The size is tested first so that memcmp never reads past the end of a short buffer.
    const bool isPng = size >= sizeof png && std::memcmp(data, png, sizeof png) == 0;
    const bool isJpeg = size >= sizeof jpeg && std::memcmp(data, jpeg, sizeof jpeg) == 0;
    if (!isPng && !isJpeg) {
        error = "the data is neither a PNG nor a JPEG picture";
        return nullptr;
    }
    return Decode(data, size, error);
}

}  // namespace Engine
