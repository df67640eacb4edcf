#include "engine/render/Fonts.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {
namespace {

struct FaceSource {
    std::string path;
    int index = 0;
    std::string boldPath;  // empty: the regular face with synthetic bold
    int boldIndex = 0;
};

constexpr const char* kNotoRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kNotoBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr int kNotoSimplifiedChinese = 2;
constexpr const char* kWqyMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Faces are probed at this size for glyph coverage, which does not depend on the size.
constexpr int kProbeSize = 16;
// A size gets a font of its own after the shared font was set to it this often, up to this many
// sizes per face and weight (each open parses the face again).
constexpr int kSwitchesForOwnFont = 8;
constexpr size_t kOwnFontsPerFace = 6;
// Fontconfig may add faces for characters no face of the chain has; this bounds the chain.
constexpr size_t kMaxFaces = 8;

struct FontState {
    bool chainBuilt = false;
    // The faces after the setting's font and Noto (fontconfig's Chinese font, WenQuanYi, DejaVu)
    // are added the first time a character those lack is met or the whole chain is asked for:
    // asking fontconfig costs more than all the measuring of a session, and text those faces
    // cover never needs it. They are appended, so every face keeps its index.
    bool fallbacksAdded = false;
    bool notoMissing = false;
    std::string settingPath;
    int settingIndex = 0;
    std::vector<FaceSource> chain;
    // One font per face and weight, for measuring and drawing at every size: it is set to the
    // size asked for (which is what opening a font at a size does), so a new size opens nothing.
    // Opening is what costs: each open parses the face again, and a CJK collection is 20 MB. It
    // also answers which characters the face has. A null font is a face and weight that did not
    // open (logged once).
    //
    // Setting a font to another size drops the glyphs it rendered, so text that keeps going back
    // and forth between sizes (a paragraph with a larger part, a name over a message) would
    // render its glyphs again at each switch. A size the shared font is switched to often gets
    // a font of its own, opened at that size (a few per face and weight): what a screen shows at
    // start-up opens nothing more, and the sizes a session keeps using keep their glyphs.
    struct Sized {
        TTF_Font* font = nullptr;
        int size = 0;
        std::map<int, int> switchesTo;               // size -> times the shared font was set to it
        std::vector<std::pair<int, TTF_Font*>> own;  // size -> a font of its own
    };
    std::map<std::pair<int, bool>, Sized> fonts;
    // The font files, mapped into memory once each: the fonts read them through the mapping, so
    // loading a glyph again after a size change copies bytes instead of seeking and reading the
    // file. Unmapped after the fonts that read them are closed.
    struct Mapped {
        void* data = nullptr;
        size_t size = 0;
    };
    std::map<std::string, Mapped> files;
    std::unordered_map<uint64_t, int> advances;
    std::unordered_map<uint64_t, FontMetrics> metrics;
    std::unordered_map<char32_t, int> faceFor;
    uint64_t generation = 1;

    ~FontState() {
        CloseAll();
        if (TTF_WasInit()) TTF_Quit();
    }
    void CloseAll() {
        for (auto& [key, f] : fonts) {
            if (f.font) TTF_CloseFont(f.font);
            for (auto& [size, font] : f.own)
                TTF_CloseFont(font);
        }
        fonts.clear();
        for (auto& [path, m] : files)
            if (m.data) munmap(m.data, m.size);
        files.clear();
        advances.clear();
        metrics.clear();
        faceFor.clear();
    }
};

FontState& State() {
    static FontState state;
    return state;
}

std::string Describe(const FaceSource& f) {
    return f.path + "#" + std::to_string(f.index);
}

bool SameFace(const FaceSource& a, const FaceSource& b) {
    return a.path == b.path && a.index == b.index;
}

// A face of a font file at a size, read through the file's mapping (the file itself when it
// cannot be mapped); null when it does not open.
TTF_Font* OpenFace(FontState& s, const std::string& path, int size, int index) {
    auto it = s.files.find(path);
    if (it == s.files.end()) {
        FontState::Mapped m;
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 0) {
            void* data =
                mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (data != MAP_FAILED) m = {data, static_cast<size_t>(st.st_size)};
        }
        if (fd >= 0) close(fd);
        it = s.files.emplace(path, m).first;
    }
    const FontState::Mapped& m = it->second;
    if (!m.data) return TTF_OpenFontIndex(path.c_str(), size, index);
    SDL_RWops* rw = SDL_RWFromConstMem(m.data, static_cast<int>(m.size));
    return rw ? TTF_OpenFontIndexRW(rw, 1, size, index) : nullptr;
}

// The face opened at the probe size; null when it does not open. A missing file is checked first
// so SDL reports no error for it.
TTF_Font* OpenProbe(FontState& s, const std::string& path, int index) {
    if (path.empty() || access(path.c_str(), R_OK) != 0) return nullptr;
    return OpenFace(s, path, kProbeSize, index);
}

// Fontconfig's best match for a pattern, when it covers `mustHave`.
bool FontconfigMatch(FcPattern* pattern, char32_t mustHave, FaceSource& out) {
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    bool found = false;
    if (match) {
        FcChar8* file = nullptr;
        int index = 0;
        FcCharSet* charset = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
            FcCharSetHasChar(charset, mustHave)) {
            if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
            out = FaceSource{reinterpret_cast<const char*>(file), index, {}, 0};
            found = true;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

bool FontconfigChineseFont(FaceSource& out) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
    return pattern && FontconfigMatch(pattern, U'中', out);
}

bool FontconfigFontFor(char32_t codepoint, FaceSource& out) {
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* charset = FcCharSetCreate();
    FcCharSetAddChar(charset, codepoint);
    FcPatternAddCharSet(pattern, FC_CHARSET, charset);
    FcCharSetDestroy(charset);
    return FontconfigMatch(pattern, codepoint, out);
}

// Appends `face` unless the chain has it or it does not open. The font opened to check it is
// kept as the face's regular font.
void AddFace(FontState& s, const FaceSource& face) {
    for (const auto& f : s.chain)
        if (SameFace(f, face)) return;
    TTF_Font* probe = OpenProbe(s, face.path, face.index);
    if (!probe) return;
    FontState::Sized& probed = s.fonts[{static_cast<int>(s.chain.size()), false}];
    probed.font = probe;
    probed.size = kProbeSize;
    s.chain.push_back(face);
}

// The face at `pixelSize` in the given weight, opened as drawing and measuring both open it.
TTF_Font* OpenFont(FontState& s, const FaceSource& src, int pixelSize, bool bold) {
    TTF_Font* font = nullptr;
    if (bold && !src.boldPath.empty() && access(src.boldPath.c_str(), R_OK) == 0)
        font = OpenFace(s, src.boldPath, pixelSize, src.boldIndex);
    if (!font) {
        font = OpenFace(s, src.path, pixelSize, src.index);
        if (font && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    return font;
}

void AddFallbacks(FontState& s) {
    s.fallbacksAdded = true;
    if (!TTF_WasInit()) return;  // the font engine did not start; BuildChain logged it
    FaceSource fc;
    if (FontconfigChineseFont(fc)) AddFace(s, fc);
    AddFace(s, FaceSource{kWqyMicroHei, 0, {}, 0});
    AddFace(s, FaceSource{kDejaVu, 0, kDejaVuBold, 0});

    if (s.chain.empty()) {
        Log::Error(
            "text: no font can be opened; install fonts-noto-cjk or set the font path setting. "
            "Text is measured with estimated sizes and not drawn.");
    } else if (s.notoMissing && s.settingPath.empty()) {
        Log::WarningOnce(std::string("text: ") + kNotoRegular +
                         " (face 2) is missing; install fonts-noto-cjk for the intended look. "
                         "Using " +
                         Describe(s.chain.front()) + ".");
    }
}

void BuildChain(FontState& s) {
    s.chainBuilt = true;
    s.fallbacksAdded = false;
    s.chain.clear();
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("text: the font engine does not start: ") + TTF_GetError());
        s.fallbacksAdded = true;
        return;
    }
    const FaceSource noto{kNotoRegular, kNotoSimplifiedChinese, kNotoBold, kNotoSimplifiedChinese};
    if (!s.settingPath.empty()) {
        const FaceSource setting{s.settingPath, s.settingIndex, {}, 0};
        AddFace(s, setting);
        if (s.chain.empty())
            Log::WarningOnce("text: the font setting '" + Describe(setting) +
                             "' cannot be opened; set it to an installed font file "
                             "(and face index of a collection). Using the default font.");
    }
    const size_t before = s.chain.size();
    AddFace(s, noto);
    s.notoMissing = s.chain.size() == before;
    // Without the setting's font or Noto the primary font is a fallback, chosen now.
    if (s.chain.empty() || s.notoMissing) AddFallbacks(s);
}

FontState& Ready() {
    FontState& s = State();
    if (!s.chainBuilt) BuildChain(s);
    return s;
}

// The chain with its fallbacks, for callers that see every face.
FontState& Complete() {
    FontState& s = Ready();
    if (!s.fallbacksAdded) AddFallbacks(s);
    return s;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig 2.14 loses a few hundred bytes once while parsing its configuration files; that is
// not ours to fix, and the leak checker of sanitized builds would fail every program that lays
// out text. The library has no frame pointers, so its leak is known by the library name only.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif

void Fonts::SetFontPath(const std::string& path, int faceIndex) {
    FontState& s = State();
    s.CloseAll();
    s.settingPath = path;
    s.settingIndex = std::max(0, faceIndex);
    s.chainBuilt = false;
    ++s.generation;
}

int Fonts::FaceCount() {
    return static_cast<int>(Complete().chain.size());
}

std::string Fonts::Describe(int face) {
    FontState& s = Complete();
    if (face < 0 || face >= static_cast<int>(s.chain.size())) return {};
    return Engine::Describe(s.chain[face]);
}

uint64_t Fonts::Generation() {
    return State().generation;
}

namespace {

// The font of a face of the chain and weight, set to `pixelSize` (0: left at the size it has);
// null, with one log line, when it does not open or take the size.
TTF_Font* SizedFont(FontState& s, int face, int pixelSize, bool bold) {
    if (face < 0 || face >= static_cast<int>(s.chain.size())) return nullptr;
    const FaceSource& src = s.chain[face];
    auto it = s.fonts.find({face, bold});
    if (it == s.fonts.end()) {
        const int size = pixelSize > 0 ? pixelSize : kProbeSize;
        TTF_Font* font = OpenFont(s, src, size, bold);
        if (!font)
            Log::WarningOnce("text: font " + Engine::Describe(src) + " does not open at size " +
                             std::to_string(size) + ": " + TTF_GetError());
        it = s.fonts.try_emplace(std::make_pair(face, bold)).first;
        it->second.font = font;
        it->second.size = size;
    }
    FontState::Sized& f = it->second;
    if (!f.font) return nullptr;
    if (pixelSize > 0 && f.size != pixelSize) {
        for (auto& [size, font] : f.own)
            if (size == pixelSize) return font;
        if (++f.switchesTo[pixelSize] >= kSwitchesForOwnFont && f.own.size() < kOwnFontsPerFace) {
            if (TTF_Font* font = OpenFont(s, src, pixelSize, bold)) {
                f.own.emplace_back(pixelSize, font);
                return font;
            }
        }
        if (TTF_SetFontSize(f.font, pixelSize) != 0) {
            Log::WarningOnce("text: font " + Engine::Describe(src) + " does not take size " +
                             std::to_string(pixelSize) + ": " + TTF_GetError());
            return nullptr;
        }
        f.size = pixelSize;
    }
    return f.font;
}

}  // namespace

TTF_Font* Fonts::Get(int face, int pixelSize, bool bold) {
    FontState& s = Ready();
    if (face >= static_cast<int>(s.chain.size()) && !s.fallbacksAdded) AddFallbacks(s);
    return SizedFont(s, face, std::clamp(pixelSize, 1, kMaxPixelSize), bold);
}

int Fonts::FaceFor(char32_t codepoint) {
    FontState& s = Ready();
    if (auto it = s.faceFor.find(codepoint); it != s.faceFor.end()) return it->second;
    // Coverage does not depend on the size.
    const auto provides = [&](int face) {
        TTF_Font* font = SizedFont(s, face, 0, false);
        return font && TTF_GlyphIsProvided32(font, codepoint);
    };
    int found = -1;
    for (int f = 0; f < static_cast<int>(s.chain.size()) && found < 0; ++f)
        if (provides(f)) found = f;
    if (found < 0 && !s.fallbacksAdded) {
        const int first = static_cast<int>(s.chain.size());
        AddFallbacks(s);
        for (int f = first; f < static_cast<int>(s.chain.size()) && found < 0; ++f)
            if (provides(f)) found = f;
    }
    FaceSource extra;
    if (found < 0 && !s.chain.empty() && s.chain.size() < kMaxFaces &&
        FontconfigFontFor(codepoint, extra)) {
        const size_t before = s.chain.size();
        AddFace(s, extra);
        if (s.chain.size() > before && provides(static_cast<int>(before)))
            found = static_cast<int>(before);
    }
    if (found < 0) found = 0;
    s.faceFor.emplace(codepoint, found);
    return found;
}

int Fonts::Advance(int face, int pixelSize, bool bold, char32_t codepoint) {
    FontState& s = Ready();
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const uint64_t key = (static_cast<uint64_t>(face & 0xFF) << 34) |
                         (static_cast<uint64_t>(bold) << 33) |
                         (static_cast<uint64_t>(pixelSize) << 21) | (codepoint & 0x1FFFFF);
    if (auto it = s.advances.find(key); it != s.advances.end()) return it->second;
    int advance = codepoint < 0x2E80 ? (pixelSize + 1) / 2 : pixelSize;
    if (face >= static_cast<int>(s.chain.size()) && !s.fallbacksAdded) AddFallbacks(s);
    if (TTF_Font* font = SizedFont(s, face, pixelSize, bold)) {
        int minx, maxx, miny, maxy, adv;
        if (TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &adv) == 0)
            advance = adv;
    }
    s.advances.emplace(key, advance);
    return advance;
}

FontMetrics Fonts::Metrics(int pixelSize, bool bold) {
    return FaceMetrics(0, pixelSize, bold);
}

FontMetrics Fonts::FaceMetrics(int face, int pixelSize, bool bold) {
    FontState& s = Ready();
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(face)) << 13) |
                         (static_cast<uint64_t>(bold) << 12) | static_cast<uint64_t>(pixelSize);
    if (auto it = s.metrics.find(key); it != s.metrics.end()) return it->second;
    if (face >= static_cast<int>(s.chain.size()) && !s.fallbacksAdded) AddFallbacks(s);
    if (TTF_Font* font = SizedFont(s, face, pixelSize, bold)) {
        const FontMetrics m{TTF_FontAscent(font), TTF_FontDescent(font), TTF_FontLineSkip(font)};
        s.metrics.emplace(key, m);
        return m;
    }
    // No font: an estimate from the size (not kept, as a face may still be added).
    const int ascent = static_cast<int>(std::lround(pixelSize * 0.88));
    return {ascent, ascent - static_cast<int>(std::lround(pixelSize * 1.16)),
            static_cast<int>(std::lround(pixelSize * 1.45))};
}

}  // namespace Engine
