/*
 * Turns pictures into SDL textures and keeps them in a map keyed by picture id, blur and corner
 * radius. Get answers from the map when it can; otherwise it checks the pixels, blurs and rounds a
 * copy if asked, and hands the result to Upload. Failures are stored too, as null textures. The
 * cache owns what it returns, so a pointer holds only until Sweep or Clear destroys it, and both
 * must run while the SDL renderer still exists.
 */
#include "engine/render/PictureTextureCache.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/PictureBlur.h"

namespace Engine {

SDL_Texture* PictureTextureCache::Get(const Picture& picture, float blur, uint64_t frame,
                                      float corner) {
    // Radii are rounded to quarter pixels so that nearly equal ones share a texture: 2.3 gives key
    // 9, drawn as 2.25. The minimum of 1 keeps a tiny positive blur from becoming key 0, which
    // means sharp.
    const int blurKey = blur > 0 ? std::max(1, static_cast<int>(std::lround(blur * 4))) : 0;
    const int cornerKey =
        corner > 0 && std::isfinite(corner)
            ? std::max(1, static_cast<int>(std::lround(std::min(corner, 1e6f) * 4)))
            : 0;
    const Key key{picture.id, blurKey, cornerKey};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame;
        return it->second.texture;
    }
    if (picture.width > Picture::kMaxSide || picture.height > Picture::kMaxSide) {
        Log::WarningOnce("render: picture '" + picture.source + "' is " +
                         std::to_string(picture.width) + " x " + std::to_string(picture.height) +
                         " pixels, more than " + std::to_string(Picture::kMaxSide) +
                         " on a side; it is not drawn. Use a smaller picture.");
        // The null entry makes later calls return early at the lookup instead of checking again.
        entries_.emplace(key, Entry{nullptr, frame});
        return nullptr;
    }
    // Upload reads this many bytes from the picture, so a shorter buffer must be turned away here.
    const size_t needed = static_cast<size_t>(picture.width) * picture.height * 4;
    if (picture.Empty() || picture.rgba.size() < needed) {
        Log::WarningOnce("render: picture '" + picture.source + "' has " +
                         std::to_string(picture.rgba.size()) + " bytes for " +
                         std::to_string(picture.width) + " x " + std::to_string(picture.height) +
                         " pixels; it is not drawn. Decode it again or fix its size.");
        entries_.emplace(key, Entry{nullptr, frame});
        return nullptr;
    }
    SDL_Texture* texture;
    if (blurKey > 0 || cornerKey > 0) {
        Picture copy = picture;
        if (blurKey > 0) {
            ++blurs_;
            // Blurring comes before rounding, or the blur would smear the freshly cut corners.
            copy = BlurPicture(picture, blurKey / 4.0f);
        }
        // A large blurred picture is reduced: its corner radius shrinks alike.
        if (cornerKey > 0)
            copy = RoundPictureCorners(copy, cornerKey / 4.0f * static_cast<float>(copy.width) /
                                                 static_cast<float>(picture.width));
        texture = Upload(copy);
    } else {
        texture = Upload(picture);
    }
    // Stored under the original picture's key, since the processed copy has a new id that no
    // caller would look up.
    entries_.emplace(key, Entry{texture, frame});
    return texture;
}

SDL_Texture* PictureTextureCache::Upload(const Picture& picture) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                          picture.width, picture.height);
    if (!texture) {
        Log::WarningOnce("render: picture '" + picture.source + "' (" +
                         std::to_string(picture.width) + " x " + std::to_string(picture.height) +
                         ") cannot become a texture: " + SDL_GetError() +
                         ". Use a smaller picture.");
        return nullptr;
    }
    // Pictures are RGBA bytes; ARGB8888 is what both the software and the GPU renderers blit
    // fastest, so convert once here rather than on every draw.
    std::vector<uint8_t> pixels(static_cast<size_t>(picture.width) * picture.height * 4);
    SDL_ConvertPixels(picture.width, picture.height, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(),
                      picture.width * 4, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                      picture.width * 4);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), picture.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    ++uploads_;
    return texture;
}

void PictureTextureCache::Sweep(uint64_t frame, uint64_t maxIdleFrames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With a limit of 60, an entry last used in frame 40 survives frame 100 and goes at 101.
        // The subtraction is unsigned, so `frame` must not lie before `lastUsed`. Null entries
        // expire as well, which lets a failed picture be tried again.
        if (frame - it->second.lastUsed > maxIdleFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void PictureTextureCache::Clear() {
    for (auto& [key, entry] : entries_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    // The upload and blur counters keep running, as they count work done rather than entries held.
    entries_.clear();
}

}  // namespace Engine
