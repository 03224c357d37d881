#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/GlyphCache.hpp"

namespace pk {

// Decodes one UTF-8 sequence at text[i] and advances i; malformed bytes read as U+FFFD.
uint32_t NextCodepoint(std::string_view text, size_t& i);

struct PlacedGlyph {
    uint32_t codepoint = 0;
    int x = 0;  // pen position in the line, pixels
};
struct TextLine {
    size_t first = 0, count = 0;  // range in TextBlock::glyphs
    int width = 0;
};
// Text laid out at one pixel size: lines of glyphs, y down from the block's top.
struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    FontMetrics metrics;
    int width = 0, height = 0;
    void Clear() {
        glyphs.clear();
        lines.clear();
        width = height = 0;
    }
};

// Breaks lines at '\n', and at spaces (or inside a word too long for a line) when
// maxWidth > 0.
void LayoutText(GlyphCache& glyphs, FontStyle style, int pixels, std::string_view text, int maxWidth, TextBlock& out);

}  // namespace pk
