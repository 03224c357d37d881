/*
 * Decodes UTF-8 text and places its glyphs on lines in whole pixels. LayoutText keeps a pen
 * position and the last space of the current line, and on overflow moves everything after that
 * space to a new line. Widths are measured once all lines are final.
 */
#include "engine/render/TextLayout.hpp"

#include <algorithm>

namespace pk {

uint32_t NextCodepoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    uint8_t c = byte(i++);
    if (c < 0x80) return c;
    // The lead byte's high bits give the number of bytes that follow; a stray continuation byte
    // gives -1.
    int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so E2 41 reads as U+FFFD and then 'A'.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        // Adds six bits per byte: C3 A9 gives 3 << 6 | 0x29 = 0xE9.
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms (C0 80 would give 0), surrogates and values past Unicode's end.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    return cp;
}

namespace {
bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t'; }

// Width of a line without its trailing spaces.
int LineWidth(GlyphCache& cache, FontStyle style, int px, const TextBlock& b, const TextLine& l) {
    // Trailing spaces stay in the line's glyph range and are left out of its width only.
    size_t n = l.count;
    while (n > 0 && IsSpace(b.glyphs[l.first + n - 1].codepoint)) --n;
    if (n == 0) return 0;
    const PlacedGlyph& last = b.glyphs[l.first + n - 1];
    return last.x + cache.Get(style, px, 0, last.codepoint, false).advance;
}
}  // namespace

void LayoutText(GlyphCache& cache, FontStyle style, int px, std::string_view text, int maxWidth, TextBlock& out) {
    out.Clear();
    out.metrics = cache.Metrics(style, px);
    // Empty text has metrics but no lines, whereas "\n" gives two empty lines.
    if (text.empty()) return;
    TextLine line;
    int pen = 0;
    uint32_t prev = 0;
    size_t breakAt = SIZE_MAX;  // index of the last space in the current line
    auto finish = [&] {
        line.count = out.glyphs.size() - line.first;
        out.lines.push_back(line);
        line = TextLine{};
        line.first = out.glyphs.size();
        pen = 0;
        prev = 0;
        breakAt = SIZE_MAX;
    };
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = NextCodepoint(text, i);
        // Dropped, so "\r\n" breaks once.
        if (cp == '\r') continue;
        if (cp == '\n') {
            finish();
            continue;
        }
        cp = cache.Displayable(style, cp);
        int kern = prev ? cache.Kerning(style, px, prev, cp) : 0;
        int adv = cache.Get(style, px, 0, cp, false).advance;
        // A space never starts a new line, and a line takes at least one glyph even if that is
        // wider than maxWidth. With 10-pixel glyphs, no kerning and maxWidth 50, "aaa bbb"
        // overflows at the second b: the first b moves from x 40 to 0 and the second lands at 10.
        if (maxWidth > 0 && !IsSpace(cp) && pen + kern + adv > maxWidth && out.glyphs.size() > line.first) {
            if (breakAt != SIZE_MAX) {
                // Move the words after the last space down to a new line.
                std::vector<PlacedGlyph> carried(out.glyphs.begin() + static_cast<long>(breakAt) + 1, out.glyphs.end());
                // Also drops the space itself, which ends up on neither line.
                out.glyphs.resize(breakAt);
                finish();
                int shift = carried.empty() ? 0 : carried.front().x;
                for (PlacedGlyph& g : carried) {
                    g.x -= shift;
                    out.glyphs.push_back(g);
                }
                if (!carried.empty()) {
                    pen = carried.back().x + cache.Get(style, px, 0, carried.back().codepoint, false).advance;
                    prev = carried.back().codepoint;
                }
            } else {
                finish();
            }
            // The previous glyph may have changed with the break; at the start of a line there is
            // no kerning.
            kern = prev ? cache.Kerning(style, px, prev, cp) : 0;
        }
        if (IsSpace(cp)) breakAt = out.glyphs.size();
        pen += kern;
        out.glyphs.push_back({cp, pen});
        pen += adv;
        prev = cp;
    }
    finish();
    for (TextLine& l : out.lines) {
        l.width = LineWidth(cache, style, px, out, l);
        out.width = std::max(out.width, l.width);
    }
    int n = static_cast<int>(out.lines.size());
    // Three lines with lineSkip 20 and height 18 give 2 * 20 + 18 = 58.
    out.height = n == 0 ? 0 : (n - 1) * out.metrics.lineSkip + out.metrics.height;
}

}  // namespace pk
