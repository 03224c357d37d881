/*
 * Draws all art recipes in the content folder and checks that the result does not depend on the
 * number of threads, then lays the sprites out on contact sheets for people to look at. The first
 * test also prints how long parsing and drawing took. For the sheets, sprites are grouped by the
 * part of their name before the slash, drawn by DrawSheet into one bitmap and saved as PNG. Labels
 * are an extra that drops out quietly when the font cannot be opened.
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "BuildPaths.hpp"
#include "engine/render/art/ArtLibrary.hpp"
#include "engine/render/art/Compose.hpp"
#include "engine/render/art/ImageIo.hpp"

namespace pk {
namespace {

const std::string kArtDir = std::string(PK_CONTENT_DIR) + "/art";

double Millis(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

TEST(ArtContent, EveryShippedRecipeDrawsTheSameOnAnyThreadCount) {
    auto t0 = std::chrono::steady_clock::now();
    ArtLibrary parallel;
    // Adding the folder and drawing are separate calls here so each can be timed; LoadFolder below
    // does both in one, on a single thread.
    parallel.AddFolder(kArtDir);
    double parseMs = Millis(t0);
    auto t1 = std::chrono::steady_clock::now();
    parallel.Rasterize();
    double drawMs = Millis(t1);
    auto t2 = std::chrono::steady_clock::now();
    ArtLibrary serial = ArtLibrary::LoadFolder(kArtDir, 1);
    double serialMs = Millis(t2);

    size_t pixels = 0;
    // Four bytes per pixel.
    for (const std::string& n : parallel.Names()) pixels += parallel.Find(n)->image.pixels.size() / 4;
    std::printf(
        "[ bench    ] %zu sprites, %.1f Mpx: parse %.1f ms, draw %.1f ms (default threads), "
        "load+draw %.1f ms (1 thread)\n",
        parallel.Size(), pixels / 1e6, parseMs, drawMs, serialMs);

    ASSERT_GT(parallel.Size(), 0u);
    // An assert, because the loop looks up each name in both libraries and dereferences the
    // results.
    ASSERT_EQ(parallel.Names(), serial.Names());
    for (const std::string& n : parallel.Names()) {
        const ArtSprite* a = parallel.Find(n);
        EXPECT_GT(a->image.width, 0) << n;
        // Compares every byte, so even a rounding difference of one in a single channel fails.
        EXPECT_TRUE(a->image.pixels == serial.Find(n)->image.pixels) << n << " differs between thread counts";
        // One nonzero byte in any channel is enough to count as painted.
        bool painted = std::any_of(a->image.pixels.begin(), a->image.pixels.end(), [](uint8_t v) { return v != 0; });
        EXPECT_TRUE(painted) << n << " is blank";
    }
}

// Labels make the sheet readable; without the font the sheet is still drawn.
class Labeler {
public:
    Labeler() {
        if (TTF_Init() != 0) return;
        font_ = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 11);
    }
    ~Labeler() {
        // The font has to be closed while the library is still up, so before TTF_Quit.
        if (font_) TTF_CloseFont(font_);
        TTF_Quit();
    }
    void Draw(Bitmap& dst, const std::string& text, int x, int y) {
        if (!font_) return;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{235, 235, 235, 255});
        if (!s) return;
        // RGBA32 means the bytes lie in memory as R, G, B, A on any platform, the order the rows
        // are copied in below.
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!c) return;
        Bitmap img(c->w, c->h);
        // Copied row by row because SDL may pad its rows: the pitch can be larger than the width
        // times four.
        for (int row = 0; row < c->h; ++row)
            std::memcpy(img.At(0, row), static_cast<uint8_t*>(c->pixels) + row * c->pitch,
                        static_cast<size_t>(c->w) * 4);
        SDL_FreeSurface(c);
        Compose(dst, img, Affine::TRS({float(x), float(y)}, 0, {1, 1}));
    }

private:
    TTF_Font* font_ = nullptr;
};

using Groups = std::map<std::string, std::vector<const ArtSprite*>>;

Bitmap DrawSheet(const Groups& groups, int cell, int cols, Labeler& labels) {
    const int label = 14;
    int rows = 0;
    // Each group takes one heading row plus its sprite count divided by cols, rounded up: 13
    // sprites in 12 columns give 1 + (13 + 11) / 12 = 3 rows.
    for (auto& [g, v] : groups) rows += 1 + static_cast<int>((v.size() + cols - 1) / cols);
    Bitmap sheet(cols * cell, rows * (cell + label));
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x) {
            // Squares of 10 pixels in two close dark tones, so see-through parts stand out without
            // hiding the sprite.
            uint8_t v = ((x / 10 + y / 10) % 2) ? 58 : 50;
            uint8_t* p = sheet.At(x, y);
            p[0] = v;
            p[1] = v;
            p[2] = static_cast<uint8_t>(v + 6);
            p[3] = 255;
        }
    int row = 0;
    for (auto& [g, v] : groups) {
        labels.Draw(sheet, "[" + g + "]", 6, row * (cell + label) + cell / 2);
        ++row;
        for (size_t i = 0; i < v.size(); ++i) {
            const ArtSprite* s = v[i];
            // Sprite 13 of a 12-column sheet goes to column 1 of the group's second row. Row
            // already points past the heading.
            int cx = static_cast<int>(i % cols) * cell, cy = (row + static_cast<int>(i / cols)) * (cell + label);
            // Shrinks to fit with 4 pixels free on each side but never enlarges: in a cell of 150,
            // a sprite 284 wide gets 142 / 284 = 0.5.
            float k = std::min(1.0f, (cell - 8.0f) / std::max(s->Width(), s->Height()));
            float ox = cx + (cell - s->Width() * k) * 0.5f, oy = cy + (cell - s->Height() * k) * 0.5f;
            Compose(sheet, s->image, Affine::TRS({ox, oy}, 0, {k, k}));
            // Drops the group and the slash, so "jungle/crate" is labelled "crate". The name must
            // therefore have the form group/rest.
            labels.Draw(sheet, s->name.substr(g.size() + 1), cx + 4, cy + cell);
        }
        row += static_cast<int>((v.size() + cols - 1) / cols);
    }
    return sheet;
}

// One PNG with every sprite on a dark checker so that alpha shows, in /tmp/pk_art. With
// PK_ART_SHEET_DIR set, the sheets go there and each group also gets a larger sheet of its own.
TEST(ArtContent, ContactSheet) {
    ArtLibrary lib = ArtLibrary::LoadFolder(kArtDir);
    const char* env = std::getenv("PK_ART_SHEET_DIR");
    std::string dir = env ? env : "/tmp/pk_art";
    std::filesystem::create_directories(dir);
    Groups groups;
    // The groups hold pointers into lib, so lib has to outlive them.
    for (const std::string& n : lib.Names()) groups[n.substr(0, n.find('/'))].push_back(lib.Find(n));
    Labeler labels;
    ASSERT_TRUE(SavePng(DrawSheet(groups, 150, 12, labels), dir + "/contact_sheet.png"));
    // A size check catches a file that was created but left almost empty.
    EXPECT_GT(std::filesystem::file_size(dir + "/contact_sheet.png"), 1000u);
    for (auto& [g, v] : groups) {
        // Without the variable set, only the combined sheet is written.
        if (!env) break;
        Groups one{{g, v}};
        EXPECT_TRUE(SavePng(DrawSheet(one, 240, 8, labels), dir + "/" + g + ".png"));
    }
}

}  // namespace
}  // namespace pk
