#pragma once
// Rasterised text: one texture per run of a laid-out block at one pixel scale, rendered with
// SDL_ttf at fontSize * scale when first drawn, kept while the block keeps being drawn and
// dropped once it has not been drawn for a while, or sooner when the textures together pass a
// byte budget (texts that change every frame would otherwise pile up for the whole idle time). The
// tint is applied when drawing (colour and alpha modulation), so fading or recolouring a text does
// not rasterise it again. A run whose texture would be longer than Picture::kMaxSide on a side
// is not drawn (one log line); runs outside the visible area are not rasterised at all.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/TextLayout.h"

namespace Engine {

struct RunTexture {
    SDL_Texture* texture = nullptr;  // null when the run has nothing to draw
    int width = 0, height = 0;
    int ascent = 0;  // of the font it was drawn with, to put it on the line's baseline
    bool ready = false;
};

class TextTextureCache {
public:
    explicit TextTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextTextureCache() { Clear(); }
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    // Marks the block used at `scale` in `frame`; the runs' textures are made by Run on demand.
    void Touch(const TextBlock& block, float scale, uint64_t frame);
    // The texture of run `index` (counted over all lines in order) of the block last touched.
    const RunTexture& Run(const TextBlock& block, float scale, size_t index, const TextRun& run);

    void Sweep(uint64_t frame, uint64_t maxIdleFrames);
    // When the textures take more than `budgetBytes`, drops the blocks not drawn in `frame`,
    // least recently drawn first, down to three quarters of it; blocks drawn in `frame` stay
    // whatever they take.
    void Trim(uint64_t frame, size_t budgetBytes);
    void Clear();

    size_t size() const { return entries_.size(); }
    // Pixel bytes of all cached textures (4 per pixel).
    size_t bytes() const { return bytes_; }
    uint64_t rasterisations() const { return rasterisations_; }

private:
    struct Key {
        uint64_t id;
        int scale;  // in 1/1024
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<uint64_t>()(k.id * 1000003 + k.scale);
        }
    };
    struct Entry {
        std::vector<RunTexture> runs;
        uint64_t lastUsed = 0;
        size_t bytes = 0;
    };
    static Key KeyOf(const TextBlock& block, float scale);
    void Rasterise(RunTexture& out, const TextRun& run, bool bold, float scale);
    void Destroy(Entry& entry);

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    Entry* current_ = nullptr;
    Key currentKey_{0, 0};
    uint64_t rasterisations_ = 0;
    size_t bytes_ = 0;
};

}  // namespace Engine
