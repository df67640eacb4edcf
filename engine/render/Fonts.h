#pragma once
// The fonts text is measured and drawn with: a chain of faces, the primary font first, then
// fallbacks for the characters it lacks (SDL_ttf has no fallback of its own, so the text engine
// splits text into runs by face). The primary font is, in order: the one set with SetFontPath (a
// setting), Noto Sans CJK SC (face 2 of Debian's NotoSansCJK-Regular.ttc), the best Simplified
// Chinese font fontconfig knows, WenQuanYi Micro Hei, DejaVu Sans. A font that is missing is
// logged once with the font used instead. The faces after the setting's font and Noto join the
// chain the first time a character those lack is met. Fonts are opened once per face and weight
// and kept, set to each size in place (a size the font keeps being set to gets a font of its own,
// so that its rendered glyphs stay); glyph advances and line metrics are kept too. Main thread
// only, like all drawing.
#include <cstdint>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace Engine {

// Metrics of a face at one size, in pixels.
struct FontMetrics {
    int ascent = 0;
    int descent = 0;  // negative: below the baseline
    int lineSkip = 0;
};

class Fonts {
public:
    // Chooses the primary font (`faceIndex` selects a face of a collection). An empty path goes
    // back to the automatic choice. Layouts made afterwards use it; earlier ones keep their
    // metrics.
    static void SetFontPath(const std::string& path, int faceIndex = 0);

    // Number of faces in the chain (0 when no font could be opened at all).
    static int FaceCount();
    // "path#index" of a face, for log lines and tests; "" for an unknown face.
    static std::string Describe(int face);
    // Changes whenever the chain changes, so caches of measured text can tell stale entries.
    static uint64_t Generation();

    // The face of the chain that draws `codepoint`: the primary face when it has the glyph, else
    // the first fallback that has it (asking fontconfig for one when none in the chain does),
    // else 0, whose "missing glyph" box is drawn.
    static int FaceFor(char32_t codepoint);

    // The opened font of `face` set to `pixelSize` (clamped to 1..kMaxPixelSize); null when the
    // face does not exist or cannot be opened. The font is shared by every size: use it before
    // asking for another size of the same face and weight.
    static TTF_Font* Get(int face, int pixelSize, bool bold);
    // Horizontal advance of a glyph in pixels (cached). Without any font, an estimate from the
    // size, so that layout still gives stable sizes.
    static int Advance(int face, int pixelSize, bool bold, char32_t codepoint);
    // Line metrics of the primary face.
    static FontMetrics Metrics(int pixelSize, bool bold);
    // Metrics of any face (the renderer places each run on the line's baseline with these).
    static FontMetrics FaceMetrics(int face, int pixelSize, bool bold);

    static constexpr int kMaxPixelSize = 2048;
};

}  // namespace Engine
