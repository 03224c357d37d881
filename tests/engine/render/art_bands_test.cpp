// Big sprites are painted by several threads in bands of rows; the pixels must be the ones a
// single pass gives, whatever the split.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/art/ArtLibrary.hpp"
#include "engine/render/art/SpriteRasterizer.hpp"

namespace pk {
namespace {

// The backdrop mixes gradients, translucent fills, fractional edges and a rotated shape, and its
// erase and atop layers depend on what is already painted, so a band that lost a layer or its
// order would show. Its 257 rows cannot be shared equally among 3 or 8 threads. The 8x8 dot covers
// the small case.
constexpr const char* kRecipes = R"({"sprites": {
  "backdrop": {"size": [300, 257], "layers": [
    {"shape": "rect", "x": 0, "y": 0, "w": 300, "h": 257,
     "fill": {"linear": [0, 0, 0, 257], "stops": [[0, "#20306080"], [0.6, "#6080c0c0"], [1, "#c0d0f040"]]}},
    {"shape": "circle", "cx": 150, "cy": 128.3, "r": 97.7, "fill": {"radial": [150, 128, 90], "stops": [[0, "#fff6c0aa"], [1, "#fff6c000"]]},
     "outline": {"color": "#102030", "width": 3.5}},
    {"shape": "path", "d": "M 10 240 Q 150 -40 290 240 Z M 100 200 h 100 v 30 h -100 z", "rule": "evenodd", "fill": "#30a050cc"},
    {"shape": "line", "points": [[5, 5], [295, 251], [20, 250]], "width": 7.3, "fill": "#ffffff88"},
    {"shape": "arc", "cx": 150, "cy": 128, "r": 60, "start": 10, "end": 300, "width": 4, "fill": "#ff3300"},
    {"shape": "circle", "cx": 120, "cy": 100, "r": 30, "fill": "#000000", "blend": "erase"},
    {"shape": "rect", "x": 40, "y": 30.5, "w": 220, "h": 60.25, "radius": 12, "fill": "#ffcc00", "blend": "atop", "rotate": 7}]},
  "dot": {"size": [8, 8], "layers": [{"shape": "circle", "cx": 4, "cy": 4, "r": 3, "fill": "#ffffff"}]}}})";

TEST(ArtBands, BandedSpritesMatchASinglePass) {
    // A fresh library per thread count keeps pixels from an earlier round out of the comparison.
    for (int threads : {1, 3, 8}) {
        ArtLibrary lib;
        lib.AddText(kRecipes, "t", "t.json");
        lib.Rasterize(threads);
        for (const char* name : {"t/backdrop", "t/dot"}) {
            const ArtSprite* banded = lib.Find(name);
            ASSERT_NE(banded, nullptr) << name;
            // The reference is drawn from the recipe held by the same library, so parsing cannot
            // account for a difference.
            Bitmap single = RasterizeRecipe(*lib.FindRecipe(name));
            ASSERT_EQ(banded->image.width, single.width) << name;
            ASSERT_EQ(banded->image.height, single.height) << name;
            // Comparing inside EXPECT_TRUE keeps a failure down to the name and thread count
            // instead of a dump of pixel bytes.
            EXPECT_TRUE(banded->image.pixels == single.pixels) << name << " with " << threads << " threads";
        }
    }
}

}  // namespace
}  // namespace pk
