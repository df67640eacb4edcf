#pragma once
// Textures of pictures, uploaded once per picture id (and once per blur radius, whose blurred
// pixels are computed at the same time) and dropped after they have gone unused for a while.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/core/Picture.h"

namespace Engine {

class PictureTextureCache {
public:
    explicit PictureTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~PictureTextureCache() { Clear(); }
    PictureTextureCache(const PictureTextureCache&) = delete;
    PictureTextureCache& operator=(const PictureTextureCache&) = delete;

    // The texture for `picture` blurred by `blur` (0: sharp), marked used in `frame`; null (one
    // log line per picture) when the picture's pixels are inconsistent or too large to upload
    // (more than Picture::kMaxSide on a side). A blurred texture may be smaller than the
    // picture (see BlurPicture); it covers the same area.
    // `corner` > 0 rounds the corners with that radius in picture pixels (RoundPictureCorners),
    // one texture per radius as well.
    SDL_Texture* Get(const Picture& picture, float blur, uint64_t frame, float corner = 0);
    // Drops textures last used more than `maxIdleFrames` frames before `frame`.
    void Sweep(uint64_t frame, uint64_t maxIdleFrames);
    void Clear();

    size_t size() const { return entries_.size(); }
    uint64_t uploads() const { return uploads_; }
    uint64_t blurs() const { return blurs_; }

private:
    struct Key {
        uint64_t id;
        int blur;    // radius in quarter pixels
        int corner;  // corner radius in quarter pixels
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<uint64_t>()((k.id * 131 + k.blur) * 131 + k.corner);
        }
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };

    SDL_Texture* Upload(const Picture& picture);

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    uint64_t uploads_ = 0;
    uint64_t blurs_ = 0;
};

}  // namespace Engine
