#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/render/GlyphCache.hpp"

namespace pk {
namespace {

struct Seen {
    FontMetrics metrics;
    int advance, kerning, w, h;
    bool operator==(const Seen& o) const {
        return metrics.ascent == o.metrics.ascent && metrics.descent == o.metrics.descent &&
               metrics.height == o.metrics.height && metrics.lineSkip == o.metrics.lineSkip && advance == o.advance &&
               kerning == o.kerning && w == o.w && h == o.h;
    }
};

Seen Look(GlyphCache& cache, FontStyle style, int px, int outline) {
    Seen s{};
    s.metrics = cache.Metrics(style, px);
    s.advance = cache.Get(style, px, 0, 'W', false).advance;
    s.kerning = cache.Kerning(style, px, 'A', 'V');
    const Glyph& g = cache.Get(style, px, outline, 'W', true);
    s.w = g.w;
    s.h = g.h;
    return s;
}

// One font per style is switched between sizes and outlines as text asks for them: whatever
// order the sizes come in, each reads as it does from a cache that only ever saw that size.
TEST(GlyphCache, SizesAndOutlinesInAnyOrderReadAsFromAFreshCache) {
    GlyphCache shared;
    if (!shared.available()) GTEST_SKIP() << shared.error();
    struct Ask {
        FontStyle style;
        int px, outline;
    };
    std::vector<Ask> asks;
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold})
        for (int px = 8; px <= 40; px += 4)
            for (int outline : {0, 2}) asks.push_back({style, px, outline});
    std::mt19937 rng(7);
    std::shuffle(asks.begin(), asks.end(), rng);
    for (const Ask& a : asks) {
        SCOPED_TRACE(testing::Message() << "style " << static_cast<int>(a.style) << " px " << a.px << " outline "
                                        << a.outline);
        Seen mixed = Look(shared, a.style, a.px, a.outline);
        GlyphCache fresh;
        Seen alone = Look(fresh, a.style, a.px, a.outline);
        EXPECT_TRUE(mixed == alone);
        EXPECT_GT(alone.advance, 0);
        EXPECT_GT(alone.w, 0);
    }
    // An outline widens the bitmap on every side; the plain glyph beside it stays as it was.
    Seen plain = Look(shared, FontStyle::Bold, 24, 0);
    Seen outlined = Look(shared, FontStyle::Bold, 24, 2);
    EXPECT_GE(outlined.w, plain.w + 2);
    EXPECT_TRUE(Look(shared, FontStyle::Bold, 24, 0) == plain);
}

}  // namespace
}  // namespace pk
