#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.hpp"

typedef struct _TTF_Font TTF_Font;

namespace pk {

enum class FontStyle : uint8_t { Regular, Bold };

struct FontFiles {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

struct Glyph {
    int advance = 0;
    int minX = 0;  // ink's left edge from the pen
    bool rasterised = false;
    int page = -1;                   // -1: nothing to draw (space) or not rasterised yet
    int x = 0, y = 0, w = 0, h = 0;  // texel rect in the page
    int offsetX = 0, offsetY = 0;    // bitmap's top-left from the pen and the line's top
};

// White glyph coverage in alpha; drawing tints it with the vertex colour.
struct GlyphPage {
    static constexpr int kSize = 1024;
    std::vector<uint8_t> rgba;
    uint64_t version = 0;               // bumped whenever glyphs are added, so textures know to refresh
    std::vector<uint64_t> rowVersions;  // by texel row: the version that last wrote it
    Vec2 whiteUv;
    int shelfY = 0, shelfH = 0, shelfX = 0;
};

struct FontMetrics {
    int ascent = 0, descent = 0, height = 0, lineSkip = 0;
};

// One open font per style, set to the pixel size (and outline) a glyph is wanted at; glyph
// metrics, kerning and glyph bitmaps packed into a few CPU-side pages that every renderer
// uploads. Text is drawn glyph by glyph from these pages, so a changing score or timer never
// makes a new texture, and text growing through many sizes (a page popping in) costs the
// glyphs it needs, never another font. Works without SDL video (headless runs measure text
// for visibility).
class GlyphCache {
public:
    static constexpr int kMinPixels = 4, kMaxPixels = 320;
    static constexpr int kMaxPages = 4;
    // Kerning pairs remembered before the cache starts over (a zoom through many sizes).
    static constexpr size_t kMaxKerningPairs = 1 << 16;

    // The size text wanting `pixels` is rasterised at: exact when small, in coarser steps
    // when large, so a zooming camera does not rasterise every size it passes.
    static int QuantisedPixels(float pixels);

    explicit GlyphCache(FontFiles files = {});
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // False when a font file could not be opened; text then draws nothing.
    bool available() const { return available_; }
    const std::string& error() const { return error_; }

    FontMetrics Metrics(FontStyle style, int pixels);
    // Metrics only unless rasterise; outline > 0 gives the glyph's outline, drawn under it.
    const Glyph& Get(FontStyle style, int pixels, int outline, uint32_t codepoint, bool rasterise);
    int Kerning(FontStyle style, int pixels, uint32_t left, uint32_t right);
    // The codepoint drawn for one the font lacks.
    uint32_t Displayable(FontStyle style, uint32_t codepoint);

    const std::vector<GlyphPage>& pages() const { return pages_; }
    // Changes when every page was dropped (textures must be rebuilt from scratch).
    uint64_t generation() const { return generation_; }
    // Between frames: starts over once the pages (or the kerning table) are full, so a frame
    // never sees moved glyphs.
    void BeginFrame();

private:
    struct Face {
        TTF_Font* font = nullptr;
        int pixels = 0, outline = 0;  // what it is set to now
    };
    // The style's font at that size and outline (switched only when it differs).
    TTF_Font* Font(FontStyle style, int pixels, int outline);
    bool Rasterise(FontStyle style, int pixels, int outline, uint32_t codepoint, Glyph& g);
    bool Reserve(int w, int h, int& page, int& x, int& y);
    void AddPage();

    FontFiles files_;
    bool ttfStarted_ = false;
    bool available_ = false;
    bool full_ = false;
    std::string error_;
    Face faces_[2];  // by FontStyle
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::unordered_map<uint32_t, FontMetrics> metrics_;   // key: style, size
    std::unordered_map<uint64_t, int> kerning_;           // key: style, size, the pair
    std::unordered_map<uint32_t, uint32_t> displayable_;  // key: style, codepoint
    std::vector<GlyphPage> pages_;
    uint64_t generation_ = 0;
};

}  // namespace pk
