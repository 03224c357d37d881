/*
 * Loads a regular and a bold font through SDL_ttf and answers questions about line height, kerning
 * and glyphs, keeping the answers in maps. Glyph bitmaps are made on demand: Get calls Rasterise,
 * which crops the ink, asks Reserve for a spot on a shelf of the last page and copies the coverage
 * there. Font switches one face per style between sizes and outlines, so its result holds only
 * until the next call for that style. Running out of pages or kerning entries just raises full_;
 * BeginFrame then empties the caches between frames.
 */
#include "engine/render/GlyphCache.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/Log.hpp"

namespace pk {
namespace {
constexpr int kPad = 1;
constexpr int kWhite = 4;

// Bold at 20 px with a 2 px outline gives 0x01020014; keys stay distinct while the size is below
// 65536 and the outline below 256.
uint32_t FontKey(FontStyle s, int px, int outline) {
    return (static_cast<uint32_t>(s) << 24) | (static_cast<uint32_t>(outline) << 16) | static_cast<uint32_t>(px);
}
uint64_t GlyphKey(FontStyle s, int px, int outline, uint32_t cp) {
    return (static_cast<uint64_t>(FontKey(s, px, outline)) << 32) | cp;
}
}  // namespace

GlyphCache::GlyphCache(FontFiles files) : files_(std::move(files)) {
    if (TTF_Init() != 0) {
        error_ = std::string("SDL_ttf failed to start: ") + TTF_GetError();
        Log::Error(error_);
        return;
    }
    ttfStarted_ = true;
    available_ = true;
    const std::string* paths[] = {&files_.regular, &files_.bold};
    for (int i = 0; i < 2; ++i) {
        TTF_Font* f = TTF_OpenFont(paths[i]->c_str(), 16);
        if (!f) {
            error_ = "cannot open font " + *paths[i] + ": " + TTF_GetError();
            Log::Error(error_ + " (text will not be drawn)");
            // One font that fails to open turns off both styles, so Font need not check which face
            // is open. The loop goes on so the other file is tried and logged too.
            available_ = false;
            continue;
        }
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        faces_[i] = Face{f, 16, 0};
    }
}

GlyphCache::~GlyphCache() {
    // Fonts are closed before TTF_Quit, and even when available_ is false, since one of the two
    // may have opened.
    for (Face& face : faces_)
        if (face.font) TTF_CloseFont(face.font);
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* GlyphCache::Font(FontStyle style, int pixels, int outline) {
    if (!available_) return nullptr;
    Face& face = faces_[style == FontStyle::Bold ? 1 : 0];
    if (face.pixels != pixels) {
        if (TTF_SetFontSize(face.font, pixels) != 0) {
            Log::Error("cannot set the font to " + std::to_string(pixels) + " px: " + TTF_GetError());
            return nullptr;
        }
        // Recorded only after success, so a failed size is tried again at the next call.
        face.pixels = pixels;
    }
    if (face.outline != outline) {
        TTF_SetFontOutline(face.font, outline);
        face.outline = outline;
    }
    return face.font;
}

FontMetrics GlyphCache::Metrics(FontStyle style, int pixels) {
    pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
    uint32_t key = FontKey(style, pixels, 0);
    if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
    FontMetrics m;
    TTF_Font* f = Font(style, pixels, 0);
    if (!f) return m;
    m.ascent = TTF_FontAscent(f);
    m.descent = TTF_FontDescent(f);
    m.height = TTF_FontHeight(f);
    m.lineSkip = TTF_FontLineSkip(f);
    metrics_.emplace(key, m);
    return m;
}

uint32_t GlyphCache::Displayable(FontStyle style, uint32_t cp) {
    if (cp == '\n') return cp;
    uint32_t key = (static_cast<uint32_t>(style) << 24) | (cp & 0xFFFFFF);
    if (auto it = displayable_.find(key); it != displayable_.end()) return it->second;
    // Which glyphs a font has does not depend on its size: ask it at whatever size it is.
    if (!available_) return cp;
    TTF_Font* f = faces_[style == FontStyle::Bold ? 1 : 0].font;
    uint32_t shown = TTF_GlyphIsProvided32(f, cp) ? cp : TTF_GlyphIsProvided32(f, 0xFFFD) ? 0xFFFD : '?';
    displayable_.emplace(key, shown);
    return shown;
}

int GlyphCache::Kerning(FontStyle style, int pixels, uint32_t left, uint32_t right) {
    // 1 bit style, 10 bits size, 21 bits for each codepoint.
    uint64_t key = (static_cast<uint64_t>(style) << 63) | (static_cast<uint64_t>(pixels & 0x3FF) << 42) |
                   (static_cast<uint64_t>(left & 0x1FFFFF) << 21) | (right & 0x1FFFFF);
    if (auto it = kerning_.find(key); it != kerning_.end()) return it->second;
    TTF_Font* f = Font(style, pixels, 0);
    int k = f ? TTF_GetFontKerningSizeGlyphs32(f, left, right) : 0;
    // The pair is still stored past the limit; the table is emptied at the next BeginFrame, not in
    // mid-frame.
    if (kerning_.size() >= kMaxKerningPairs) full_ = true;
    kerning_.emplace(key, k);
    return k;
}

// The reference survives later insertions, as unordered_map does not move its elements, but not a
// BeginFrame that starts over.
const Glyph& GlyphCache::Get(FontStyle style, int pixels, int outline, uint32_t cp, bool rasterise) {
    Glyph& g = glyphs_[GlyphKey(style, pixels, outline, cp)];
    if (g.advance == 0 && !g.rasterised) {
        // Measured with outline 0, so an outlined glyph advances the pen exactly as the plain one
        // does.
        if (TTF_Font* f = Font(style, pixels, 0)) {
            int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
            if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) == 0) {
                g.advance = adv;
                g.minX = minx;
            }
        }
    }
    if (rasterise && !g.rasterised) {
        // Set before the attempt: a blank or failed glyph keeps page -1 and is not tried again
        // until the cache starts over.
        g.rasterised = true;
        Rasterise(style, pixels, outline, cp, g);
    }
    return g;
}

bool GlyphCache::Rasterise(FontStyle style, int pixels, int outline, uint32_t cp, Glyph& g) {
    TTF_Font* f = Font(style, pixels, outline);
    if (!f || cp == ' ' || cp == '\t') return false;
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
    if (!raw) return false;
    // RGBA32 fixes the byte order on any platform, so alpha is byte 3 of each texel below.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return false;
    // Crop to the ink so pages hold no empty rows.
    int x0 = s->w, x1 = -1, y0 = s->h, y1 = -1;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            if (row[x * 4 + 3]) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    bool ok = false;
    int page = 0, px = 0, py = 0;
    // x1 is still -1 when no texel had ink. The padding leaves a transparent texel on each side so
    // filtering does not pick up a neighbour: ink of 10 x 12 reserves 12 x 14.
    if (x1 >= x0 && Reserve(x1 - x0 + 1 + 2 * kPad, y1 - y0 + 1 + 2 * kPad, page, px, py)) {
        GlyphPage& p = pages_[static_cast<size_t>(page)];
        g.page = page;
        g.x = px + kPad;
        g.y = py + kPad;
        g.w = x1 - x0 + 1;
        g.h = y1 - y0 + 1;
        // The glyph surface starts at the pen (or further left for an overhang) and the line's
        // top; an outline widens it by the outline on every side.
        g.offsetX = std::min(0, g.minX) - outline + x0;
        g.offsetY = -outline + y0;
        for (int y = 0; y < g.h; ++y) {
            const uint8_t* src = static_cast<const uint8_t*>(s->pixels) + (y0 + y) * s->pitch + x0 * 4;
            uint8_t* dst = &p.rgba[static_cast<size_t>(((g.y + y) * GlyphPage::kSize + g.x) * 4)];
            for (int x = 0; x < g.w; ++x) dst[x * 4 + 3] = src[x * 4 + 3];
        }
        ++p.version;
        // Rows carry the new version so a renderer can upload just those changed since the version
        // it holds.
        std::fill(p.rowVersions.begin() + g.y, p.rowVersions.begin() + g.y + g.h, p.version);
        ok = true;
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return ok;
}

// The page starts as transparent white with an opaque 6 x 6 block in its corner; whiteUv is the
// block's centre, 3 / 1024 both ways, so solid shapes can sample the glyph texture too.
void GlyphCache::AddPage() {
    GlyphPage p;
    p.rgba.resize(static_cast<size_t>(GlyphPage::kSize * GlyphPage::kSize * 4));
    for (size_t i = 0; i < p.rgba.size(); i += 4) p.rgba[i] = p.rgba[i + 1] = p.rgba[i + 2] = 255;
    for (int y = 0; y < kWhite + 2 * kPad; ++y)
        for (int x = 0; x < kWhite + 2 * kPad; ++x)
            p.rgba[static_cast<size_t>((y * GlyphPage::kSize + x) * 4 + 3)] = 255;
    float c = kPad + kWhite * 0.5f;
    p.whiteUv = {c / GlyphPage::kSize, c / GlyphPage::kSize};
    p.shelfX = kWhite + 2 * kPad;
    p.shelfH = kWhite + 2 * kPad;
    p.version = 1;
    p.rowVersions.assign(GlyphPage::kSize, 1);
    pages_.push_back(std::move(p));
}

bool GlyphCache::Reserve(int w, int h, int& page, int& x, int& y) {
    if (w > GlyphPage::kSize || h > GlyphPage::kSize) return false;
    if (pages_.empty()) AddPage();
    GlyphPage* p = &pages_.back();
    // On a new page a 20 x 30 box is taller than the 6-row first shelf, so a shelf opens at y 6
    // and the box lands at (0, 6), leaving shelfX at 20.
    if (p->shelfX + w > GlyphPage::kSize || h > p->shelfH) {
        // Start a shelf below the current one; a new page once this one is out of rows.
        int nextY = p->shelfY + p->shelfH;
        if (nextY + h > GlyphPage::kSize) {
            if (static_cast<int>(pages_.size()) >= kMaxPages) {
                full_ = true;
                return false;
            }
            AddPage();
            // AddPage may have moved the vector's elements, so the pointer is taken again.
            p = &pages_.back();
            nextY = p->shelfY + p->shelfH;
        }
        p->shelfY = nextY;
        p->shelfH = h;
        p->shelfX = 0;
    }
    page = static_cast<int>(pages_.size()) - 1;
    x = p->shelfX;
    y = p->shelfY;
    p->shelfX += w;
    return true;
}

int GlyphCache::QuantisedPixels(float pixels) {
    int px = static_cast<int>(std::lround(pixels));
    int step = px <= 24 ? 1 : px <= 48 ? 2 : px <= 96 ? 4 : 8;
    // Rounds to the nearest step: 50 has step 4 and gives 52, 100 has step 8 and gives 104.
    px = (px + step / 2) / step * step;
    return std::clamp(px, kMinPixels, kMaxPixels);
}

void GlyphCache::BeginFrame() {
    if (!full_) return;
    Log::Info("glyph cache full: starting it over");
    full_ = false;
    // metrics_ and displayable_ stay, as they depend on the fonts and not on the pages.
    pages_.clear();
    glyphs_.clear();
    kerning_.clear();
    ++generation_;
}

}  // namespace pk
