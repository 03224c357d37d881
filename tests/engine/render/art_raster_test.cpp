#include <gtest/gtest.h>

#include <string>

#include "engine/render/art/ArtLibrary.hpp"
#include "engine/render/art/Compose.hpp"
#include "engine/render/art/RecipeParser.hpp"
#include "engine/render/art/SpriteRasterizer.hpp"

namespace pk {
namespace {

Bitmap Draw(const std::string& recipe) {
    auto recipes = ParseRecipeFile(R"({"sprites": {"s": )" + recipe + "}}", "t", "t.json");
    return RasterizeRecipe(recipes.at(0));
}

int Alpha(const Bitmap& img, int x, int y) { return img.At(x, y)[3]; }

TEST(ArtRaster, CircleIsFilledInsideClearOutsideAndSoftOnItsEdge) {
    // Circle of radius 10 about (16, 16) on a 32x32 canvas.
    Bitmap img =
        Draw(R"({"size": [32, 32], "layers": [{"shape": "circle", "cx": 16, "cy": 16, "r": 10, "fill": "#3366cc"}]})");
    ASSERT_EQ(img.width, 32);
    EXPECT_EQ(img.Pixel(16, 16), 0x3366ccffu);
    EXPECT_EQ(img.Pixel(20, 12), 0x3366ccffu);
    EXPECT_EQ(img.Pixel(2, 2), 0u);
    EXPECT_EQ(img.Pixel(16, 3), 0u);
    // Pixel (25, 16) spans x 25..26 and the edge sits at x = 26: nearly covered. Pixel (26, 15)
    // spans 26..27 around the edge's far side: barely touched.
    EXPECT_GT(Alpha(img, 25, 16), 200);
    EXPECT_LT(Alpha(img, 25, 16), 255);
    // The edge runs through pixel (22, 23): its centre (22.5, 23.5) is 9.92 from (16, 16).
    int cut = Alpha(img, 22, 23);
    EXPECT_GT(cut, 90);
    EXPECT_LT(cut, 210);
    EXPECT_EQ(img.At(22, 23)[0], 0x33);  // straight alpha: the colour stays the fill colour
}

TEST(ArtRaster, HalfCoveredPixelsHaveHalfAlpha) {
    Bitmap img =
        Draw(R"({"size": [8, 8], "layers": [{"shape": "rect", "x": 2.5, "y": 0, "w": 3, "h": 8, "fill": "#ffffff"}]})");
    EXPECT_NEAR(Alpha(img, 2, 4), 128, 1);
    EXPECT_EQ(Alpha(img, 3, 4), 255);
    EXPECT_NEAR(Alpha(img, 5, 4), 128, 1);
    EXPECT_EQ(Alpha(img, 6, 4), 0);
}

TEST(ArtRaster, TransparentPixelsBesidePaintCarryItsColour) {
    Bitmap img =
        Draw(R"({"size": [8, 4], "layers": [{"shape": "rect", "x": 0, "y": 0, "w": 3, "h": 4, "fill": "#20a040"}]})");
    EXPECT_EQ(img.Pixel(2, 1), 0x20a040ffu);
    EXPECT_EQ(img.Pixel(3, 1), 0x20a04000u) << "filtering next to the edge blends toward the fill colour";
    EXPECT_EQ(img.Pixel(5, 1), 0u);
}

TEST(ArtRaster, LinearGradientHitsItsEndColours) {
    Bitmap img = Draw(R"({"size": [100, 4], "layers": [{"shape": "rect", "x": 0, "y": 0, "w": 100, "h": 4,
        "fill": {"linear": [0, 0, 100, 0], "stops": [[0, "#ff0000"], [1, "#0000ff"]]}}]})");
    EXPECT_EQ(img.Pixel(0, 2) >> 8, 0xfe0001u);  // pixel centre 0.5 of 100
    EXPECT_EQ(img.Pixel(99, 2) >> 8, 0x0100feu);
    const uint8_t* mid = img.At(50, 2);
    EXPECT_NEAR(mid[0], 127, 2);
    EXPECT_NEAR(mid[2], 128, 2);
}

TEST(ArtRaster, RadialGradientHoldsItsOuterColourPastTheRadius) {
    Bitmap img = Draw(R"({"size": [40, 40], "layers": [{"shape": "rect", "x": 0, "y": 0, "w": 40, "h": 40,
        "fill": {"radial": [20, 20, 10], "stops": [[0, "#ffffff"], [1, "#000000"]]}}]})");
    EXPECT_GT(img.At(20, 20)[0], 225);
    EXPECT_EQ(img.Pixel(2, 2), 0x000000ffu);
}

TEST(ArtRaster, OutlineIsCentredOnTheEdge) {
    // Square 8..24 with a 4 px outline: outline from 6 to 10 on the left edge.
    Bitmap img = Draw(R"({"size": [32, 32], "layers": [{"shape": "rect", "x": 8, "y": 8, "w": 16, "h": 16,
        "fill": "#00ff00", "outline": {"color": "#000000", "width": 4}}]})");
    EXPECT_EQ(img.Pixel(5, 16), 0u);
    EXPECT_EQ(img.Pixel(6, 16), 0x000000ffu);
    EXPECT_EQ(img.Pixel(9, 16), 0x000000ffu);
    EXPECT_EQ(img.Pixel(10, 16), 0x00ff00ffu);
    EXPECT_EQ(img.Pixel(7, 7), 0x000000ffu) << "corners are joined";
    EXPECT_LT(Alpha(img, 6, 6), 200) << "round joins";
}

TEST(ArtRaster, AtopPaintsOnlyOverPaintAndEraseCutsHoles) {
    Bitmap img = Draw(R"({"size": [20, 10], "layers": [
        {"shape": "rect", "x": 0, "y": 0, "w": 10, "h": 10, "fill": "#ff0000"},
        {"shape": "rect", "x": 0, "y": 0, "w": 20, "h": 5, "fill": "#0000ff", "blend": "atop"},
        {"shape": "rect", "x": 2, "y": 7, "w": 2, "h": 2, "fill": "#000000", "blend": "erase"}]})");
    EXPECT_EQ(img.Pixel(5, 2), 0x0000ffffu);
    EXPECT_EQ(img.Pixel(15, 2), 0u);
    EXPECT_EQ(img.Pixel(5, 8), 0xff0000ffu);
    EXPECT_EQ(Alpha(img, 3, 8), 0) << "cut out";
}

TEST(ArtRaster, OpacityAndMultiply) {
    Bitmap img = Draw(R"({"size": [10, 10], "layers": [
        {"shape": "rect", "x": 0, "y": 0, "w": 10, "h": 10, "fill": "#ffffff", "opacity": 0.5},
        {"shape": "rect", "x": 5, "y": 0, "w": 5, "h": 10, "fill": "#808080", "blend": "multiply"}]})");
    EXPECT_EQ(img.Pixel(2, 2), 0xffffff80u);
    // Multiply over half-transparent white: the covered part darkens, alpha becomes opaque.
    EXPECT_EQ(img.At(7, 2)[3], 255);
    EXPECT_LT(img.At(7, 2)[0], 0xc0);
}

TEST(ArtRaster, PathCurvesAndEvenOddHoles) {
    // A square with a square hole, then a quadratic bump above it.
    Bitmap img = Draw(R"({"size": [40, 40], "layers": [
        {"shape": "path", "d": "M 4 20 H 36 V 36 H 4 Z M 12 24 h 16 v 8 h -16 z", "rule": "evenodd", "fill": "#ffffff"},
        {"shape": "path", "d": "M 4 20 Q 20 0 36 20 Z", "fill": "#ff0000"}]})");
    EXPECT_EQ(img.Pixel(6, 30), 0xffffffffu);
    EXPECT_EQ(img.Pixel(20, 28), 0u);
    EXPECT_EQ(img.Pixel(20, 14), 0xff0000ffu);  // the curve peaks at y = 10
    EXPECT_EQ(img.Pixel(20, 7), 0u);
}

TEST(ArtRaster, RepeatAndRotatePlaceCopies) {
    Bitmap img = Draw(R"({"size": [40, 20], "layers": [
        {"shape": "rect", "x": 0, "y": 0, "w": 4, "h": 4, "fill": "#ffffff", "repeat": {"count": 3, "step": [10, 0]}},
        {"shape": "rect", "x": 16, "y": 12, "w": 8, "h": 2, "fill": "#ff0000", "rotate": 90}]})");
    EXPECT_EQ(Alpha(img, 1, 1), 255);
    EXPECT_EQ(Alpha(img, 21, 1), 255);
    EXPECT_EQ(Alpha(img, 31, 1), 0);
    // The red bar turned about its centre (20, 13) stands from y 9 to 17, x 19 to 21.
    EXPECT_EQ(img.Pixel(20, 10), 0xff0000ffu);
    EXPECT_EQ(img.Pixel(17, 13), 0u);
}

TEST(ArtLibrary, SliceAndPivotRoundTripAndRefsDrawTheirTarget) {
    ArtLibrary lib;
    lib.AddText(R"({"palette": {"gold": "#ffcc00"}, "sprites": {
        "panel": {"size": [64, 48], "pivot": [0.5, 0], "slice": [10, 12, 14, 16],
                  "layers": [{"shape": "rect", "x": 0, "y": 0, "w": 64, "h": 48, "radius": 8, "fill": "$gold"}]},
        "icon": {"size": [32, 32], "layers": [{"shape": "sprite", "ref": "panel", "scale": 0.5, "offset": [0, 0]}]}}})",
                "ui", "ui.json");
    lib.Rasterize(2);
    const ArtSprite* p = lib.Find("ui/panel");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->sliced);
    EXPECT_EQ(p->slice[0], 10);
    EXPECT_EQ(p->slice[1], 12);
    EXPECT_EQ(p->slice[2], 14);
    EXPECT_EQ(p->slice[3], 16);
    EXPECT_EQ(p->pivot, Vec2(0.5f, 0.0f));
    EXPECT_EQ(p->Width(), 64);
    EXPECT_EQ(p->image.Pixel(32, 24), 0xffcc00ffu);
    const ArtSprite* icon = lib.Find("ui/icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->sliced);
    // The panel scaled by half about its own centre (32, 24) covers x 16..48, y 12..36.
    EXPECT_EQ(icon->image.Pixel(20, 20), 0xffcc00ffu);
    EXPECT_EQ(icon->image.Pixel(20, 8), 0u);
    EXPECT_EQ(lib.Find("ui/none"), nullptr);
}

TEST(ArtRaster, LinesRingsAndArcs) {
    Bitmap img = Draw(R"({"size": [60, 40], "layers": [
        {"shape": "line", "points": [[5, 10], [25, 10]], "width": 4, "cap": "butt", "fill": "#ffffff"},
        {"shape": "line", "points": [[5, 30], [25, 30]], "width": 4, "fill": "#ffffff"},
        {"shape": "ring", "cx": 45, "cy": 20, "r": 12, "inner": 6, "fill": "#00ff00"},
        {"shape": "arc", "cx": 45, "cy": 20, "r": 3, "start": 0, "end": 90, "width": 1, "fill": "#ff0000"}]})");
    EXPECT_EQ(Alpha(img, 15, 9), 255);
    EXPECT_EQ(Alpha(img, 15, 12), 0);
    EXPECT_EQ(Alpha(img, 4, 10), 0) << "butt cap ends at the point";
    EXPECT_EQ(Alpha(img, 4, 30), 255) << "round cap reaches past it";
    EXPECT_EQ(img.Pixel(45, 10), 0x00ff00ffu);
    EXPECT_EQ(img.Pixel(45, 20), 0u) << "the hole";
    // The quarter arc runs clockwise on screen from +x (48, 20) down to (45, 23).
    EXPECT_GT(img.At(47, 22)[0], 0);
    EXPECT_EQ(img.At(42, 18)[3], 0);
}

TEST(ArtCompose, SlicedKeepsBordersAndStretchesTheMiddle) {
    // 30x30 source: a 10 px red border around a blue centre.
    Bitmap src(30, 30);
    Clear(src, Color(1, 0, 0, 1));
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) src.At(x, y)[0] = 0, src.At(x, y)[2] = 255;
    Bitmap dst(100, 60);
    const int slice[4] = {10, 10, 10, 10};
    ComposeSliced(dst, src, slice, 0, 0, 100, 60);
    EXPECT_EQ(dst.Pixel(5, 30), 0xff0000ffu);   // left border, still 10 px wide
    EXPECT_EQ(dst.Pixel(94, 30), 0xff0000ffu);  // right border
    EXPECT_EQ(dst.Pixel(50, 5), 0xff0000ffu);   // top border stretched along x only
    EXPECT_EQ(dst.Pixel(50, 30), 0x0000ffffu);  // the centre fills the rest
    EXPECT_EQ(dst.Pixel(20, 30), 0x0000ffffu);
    EXPECT_EQ(dst.Pixel(0, 0), 0xff0000ffu) << "no seams or soft edges at the box";
}

TEST(ArtCompose, PlacesAndBlendsBilinearly) {
    Bitmap dst(8, 8);
    Clear(dst, Color(0, 0, 1, 1));
    Bitmap src(2, 2);
    Clear(src, Color(1, 0, 0, 1));
    Compose(dst, src, Affine::TRS({2, 2}, 0, {2, 2}));  // src covers dst 2..6
    EXPECT_EQ(dst.Pixel(3, 3), 0xff0000ffu);
    EXPECT_EQ(dst.Pixel(0, 0), 0x0000ffffu);
    // The edge pixel is a blend of red and blue, still opaque.
    EXPECT_EQ(dst.At(2, 4)[3], 255);
    EXPECT_GT(dst.At(2, 4)[0], 0);
    EXPECT_GT(dst.At(2, 4)[2], 0);
}

}  // namespace
}  // namespace pk
