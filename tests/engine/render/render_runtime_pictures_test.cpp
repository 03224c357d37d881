/*
 * Checks pictures that are added while the program runs: first their way to the screen, then the
 * decoding of PNG bytes into bitmaps. The first test stores a picture by name, lets a draw source
 * refer to that name each frame and reads pixels back from the surface backend. It then pushes the
 * same frame through FrameBuilder and SoftwareCompositor, so both drawing paths are covered. The
 * second test decodes a good PNG and several damaged ones.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "BuildPaths.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/FrameBuilder.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SoftwareCompositor.hpp"
#include "engine/render/SurfaceBackend.hpp"
#include "engine/render/art/ArtLibrary.hpp"
#include "engine/render/art/ImageIo.hpp"

using namespace pk;

namespace {
const std::string kData = std::string(PK_TEST_DATA_DIR) + "/render";

Bitmap Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    Bitmap bm(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = bm.At(x, y);
            p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        }
    return bm;
}

// A picture, then a plain colour quad (which must not borrow the picture's texture), then
// an atlas sprite, all in the UI list.
void Submit(DrawList& list) {
    // Items refer to a picture by name alone, so replacing it under the same name changes what the
    // next frame shows without touching this code. The three quads lie apart, and each is sampled
    // at its own translation.
    DrawItem& pic = list.AddUi();
    pic.sprite = "download/icon/com.example.game";
    pic.size = {200, 200};
    pic.transform = Affine::TRS({300, 300}, 0, {1, 1});
    DrawItem& plain = list.AddUi();
    plain.size = {100, 100};
    plain.color = {0, 0, 1, 1};
    plain.transform = Affine::TRS({700, 300}, 0, {1, 1});
    DrawItem& sprite = list.AddUi();
    sprite.sprite = "fixture/red_box";
    sprite.size = {100, 100};
    sprite.transform = Affine::TRS({1000, 300}, 0, {1, 1});
}

// Allows a difference of 3 per colour channel, so 252 matches 255 and 251 does not. Alpha is not
// compared.
bool Near(Rgba8 a, Rgba8 b) { return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3; }

std::string Bytes(const std::string& path) {
    // Binary mode keeps the bytes unaltered on platforms that translate line endings.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

TEST(RuntimePictures, APictureAddedDuringTheRunIsDrawnLikeASpriteAndReplacedInPlace) {
    Engine e{kData};
    auto backend = std::make_unique<SurfaceBackend>(1920, 1080);
    // Taken before the move: ownership passes to the RenderSystem and then to the Engine, so both
    // raw pointers are good only while e lives.
    SurfaceBackend* s = backend.get();
    auto rs = std::make_unique<RenderSystem>(std::move(backend));
    RenderSystem* render = rs.get();
    e.AddSystem(std::move(rs));
    render->LoadArt(ArtLibrary::LoadFolder(kData + "/art"));
    render->AddDrawSource(Submit);

    ASSERT_TRUE(render->pictures().Put("download/icon/com.example.game", Solid(64, 64, 0, 255, 0)));
    EXPECT_EQ(render->SpriteSize("download/icon/com.example.game"), Vec2(64, 64));
    e.Frame(1.0f / 60);
    EXPECT_TRUE(Near(s->Pixel(300, 300), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(s->Pixel(700, 300), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(s->Pixel(1000, 300), {255, 0, 0, 255}));

    // The new picture has another size and shape, so this also shows that the old dimensions are
    // not kept.
    ASSERT_TRUE(render->pictures().Put("download/icon/com.example.game", Solid(8, 4, 255, 255, 0)));
    e.Frame(1.0f / 60);
    EXPECT_TRUE(Near(s->Pixel(300, 300), {255, 255, 0, 255}));
    EXPECT_EQ(render->SpriteSize("download/icon/com.example.game"), Vec2(8, 4));

    // The software compositor (a window on SDL's software renderer) samples it too.
    FrameBuilder builder;
    // The empty deleter makes this a borrowed pointer. The atlas belongs to the render system, and
    // an ordinary shared_ptr would delete it a second time.
    builder.SetResources(std::shared_ptr<const SpriteAtlas>(render->atlas(), [](const SpriteAtlas*) {}), nullptr);
    builder.SetPictures(&render->pictures());
    FrameGeometry g;
    builder.Build(render->lastFrame(), 1920, 1080, g);
    SoftwareCompositor c;
    c.SetResources(std::shared_ptr<const SpriteAtlas>(render->atlas(), [](const SpriteAtlas*) {}), nullptr);
    c.SetPictures(&render->pictures());
    std::vector<uint32_t> pixels(1920 * 1080);
    c.Draw(g, pixels.data(), 1920);
    // Row 300, column 300 of a 1920-wide buffer. The mask drops the top byte, leaving red, green
    // and blue from high to low.
    EXPECT_EQ(pixels[300 * 1920 + 300] & 0xffffff, 0xffff00u);
    EXPECT_EQ(pixels[300 * 1920 + 700] & 0xffffff, 0x0000ffu);

    EXPECT_TRUE(render->pictures().Remove("download/icon/com.example.game"));
    EXPECT_FALSE(render->SpriteSize("download/icon/com.example.game"));
    EXPECT_FALSE(render->pictures().Put("download/too-big", Solid(RuntimePictures::kMaxSide + 1, 1, 0, 0, 0)));
}

TEST(RuntimePictures, PngBytesAreCheckedBeforeTheyAreDecoded) {
    const std::string path = ::testing::TempDir() + "/runtime_picture.png";
    ASSERT_TRUE(SavePng(Solid(40, 20, 10, 200, 30), path));
    const std::string png = Bytes(path);
    ASSERT_TRUE(IsCompletePng(png));

    Bitmap out;
    std::string why;
    ASSERT_TRUE(DecodePng(png, 0, out, why)) << why;
    EXPECT_EQ(out.width, 40);
    EXPECT_EQ(out.Pixel(5, 5), 0x0ac81effu);
    // A limit of 16 needs a factor of 3, since 40 / 2 = 20 is still too wide. Whole division then
    // gives 40 / 3 = 13 and 20 / 3 = 6.
    ASSERT_TRUE(DecodePng(png, 16, out, why)) << why;  // scaled down by a whole factor to fit
    EXPECT_EQ(out.width, 13);
    EXPECT_EQ(out.height, 6);
    EXPECT_EQ(out.Pixel(1, 1), 0x0ac81effu);

    std::string huge = png;
    // Byte 16 is the high byte of the big-endian width, after the 8-byte signature and the 4-byte
    // length and type of the first chunk. The width becomes 0x7f000028.
    huge[16] = 0x7f;  // the header claims a picture two billion pixels wide
    std::string cut = png.substr(0, png.size() / 2);
    struct Case {
        const char* what;
        // A std::string, because PNG data contains zero bytes that would end a C string early.
        std::string bytes;
    };
    for (const Case& c : {Case{"empty", ""}, Case{"not a PNG", "GIF89a........................................"},
                          Case{"huge header", huge}, Case{"cut short", cut}}) {
        EXPECT_FALSE(DecodePng(c.bytes, 0, out, why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        // The huge picture is exempt because only its header was altered and its data still runs
        // to the end. The others must not pass as complete.
        EXPECT_FALSE(IsCompletePng(c.bytes) && c.bytes != huge) << c.what;
    }
}
