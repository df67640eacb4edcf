/*
 * Turns the runs of laid-out text into SDL textures on first use and keeps them per block and
 * scale. Touch has to come first in a frame: it selects the entry that Run then reads, and Run
 * rasterises a missing texture and adds its pixels to the byte count. Sweep drops entries by idle
 * time and Trim by total bytes. Whenever either may erase entries it also clears the selection, so
 * Run yields an empty texture until the next Touch.
 */
#include "engine/render/TextTextureCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Picture.h"
#include "engine/render/Fonts.h"

namespace Engine {
namespace {

// Longest side of one run's texture, as for pictures.
constexpr int kMaxRunSide = Picture::kMaxSide;

}  // namespace

TextTextureCache::Key TextTextureCache::KeyOf(const TextBlock& block, float scale) {
    // Rounding makes nearly equal scales share textures: 1.5 gives 1536, and so does 1.5002.
    return {block.id, static_cast<int>(std::lround(scale * 1024))};
}

void TextTextureCache::Touch(const TextBlock& block, float scale, uint64_t frame) {
    currentKey_ = KeyOf(block, scale);
    // References into an unordered_map survive rehashing, so current_ stays valid while other
    // entries are added, until this one is erased.
    Entry& entry = entries_[currentKey_];
    if (entry.runs.empty()) {
        size_t runs = 0;
        for (const TextLine& line : block.lines)
            runs += line.runs.size();
        entry.runs.resize(runs);
    }
    entry.lastUsed = frame;
    current_ = &entry;
}

const RunTexture& TextTextureCache::Run(const TextBlock& block, float scale, size_t index,
                                        const TextRun& run) {
    static const RunTexture kNothing{};
    // The index is only meaningful for the block and scale last touched; any other request gets
    // the empty texture instead of another block's run.
    if (!current_ || !(KeyOf(block, scale) == currentKey_) || index >= current_->runs.size())
        return kNothing;
    RunTexture& texture = current_->runs[index];
    if (!texture.ready) {
        Rasterise(texture, run, block.style.bold, scale);
        // A 200 by 30 texture counts 24000 bytes; a run that produced no texture has zero sides
        // and adds nothing.
        const size_t bytes = static_cast<size_t>(texture.width) * texture.height * 4;
        current_->bytes += bytes;
        bytes_ += bytes;
    }
    return texture;
}

void TextTextureCache::Rasterise(RunTexture& out, const TextRun& run, bool bold, float scale) {
    // Set before the early returns, so a run that cannot be drawn is not tried, or logged, again
    // on every draw.
    out.ready = true;
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(run.fontSize * scale)), 1, Fonts::kMaxPixelSize);
    TTF_Font* font = Fonts::Get(run.font, pixelSize, bold);
    if (!font || run.text.empty()) return;
    // The rasteriser allocates the whole run at once: refuse one that would be larger than any
    // texture may be (a long line without wrapping at a huge size) rather than allocate it.
    const double width = static_cast<double>(run.width) * scale;
    const double height = static_cast<double>(TTF_FontLineSkip(font));
    // The negated comparison also refuses a width that is NaN.
    if (!(width <= kMaxRunSide) || height > kMaxRunSide) {
        Log::WarningOnce("render: a text run of " + std::to_string(run.text.size()) +
                         " bytes would be " + std::to_string(std::lround(std::min(width, 1e12))) +
                         " pixels wide at " + std::to_string(pixelSize) + " px, more than " +
                         std::to_string(kMaxRunSide) +
                         "; it is not drawn. Let the text wrap or make it smaller");
        return;
    }
    auto channel = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    };
    // Full alpha here: the run's own alpha is applied as alpha modulation with the tint.
    const SDL_Color color{channel(run.color.r), channel(run.color.g), channel(run.color.b), 255};
    ++rasterisations_;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.text.c_str(), color);
    if (!surface) return;  // nothing visible (e.g. zero-width text)
    out.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    out.width = out.texture ? surface->w : 0;
    out.height = out.texture ? surface->h : 0;
    out.ascent = TTF_FontAscent(font);
    SDL_FreeSurface(surface);
    if (out.texture) SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
}

void TextTextureCache::Destroy(Entry& entry) {
    for (RunTexture& r : entry.runs)
        if (r.texture) SDL_DestroyTexture(r.texture);
    // Capped so the unsigned total cannot wrap below zero. The emptied entry stays in the map;
    // callers erase it.
    bytes_ -= std::min(bytes_, entry.bytes);
    entry.runs.clear();
    entry.bytes = 0;
}

void TextTextureCache::Sweep(uint64_t frame, uint64_t maxIdleFrames) {
    current_ = nullptr;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With a limit of 300, an entry last used in frame 100 survives frame 400 and goes in 401.
        // The subtraction is unsigned, so frame must not be behind lastUsed.
        if (frame - it->second.lastUsed > maxIdleFrames) {
            Destroy(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextTextureCache::Trim(uint64_t frame, size_t budgetBytes) {
    if (bytes_ <= budgetBytes) return;
    current_ = nullptr;
    std::vector<std::pair<uint64_t, Key>> idle;
    for (auto& [key, entry] : entries_)
        if (entry.lastUsed < frame) idle.emplace_back(entry.lastUsed, key);
    std::sort(idle.begin(), idle.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Down to three quarters of the budget, so that text changing every frame sorts the cache
    // only every few frames.
    const size_t target = budgetBytes / 4 * 3;
    for (const auto& [lastUsed, key] : idle) {
        if (bytes_ <= target) break;
        auto it = entries_.find(key);
        Destroy(it->second);
        entries_.erase(it);
    }
}

void TextTextureCache::Clear() {
    // Must run while the renderer exists, since SDL_DestroyRenderer frees its textures too.
    current_ = nullptr;
    for (auto& [key, entry] : entries_)
        Destroy(entry);
    entries_.clear();
    bytes_ = 0;
}

}  // namespace Engine
