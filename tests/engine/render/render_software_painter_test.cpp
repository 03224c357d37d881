// Composited on the CPU (for SDL's software renderer), a frame looks as it does drawn through
// SDL_RenderGeometry: sprites opaque and translucent, tinted, flipped, rotated, clipped, cut by
// the output's edges, and plain-colour triangles.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/SdlPainter.hpp"
#include "engine/render/SoftwareCompositor.hpp"
#include "engine/render/SpriteAtlas.hpp"

using namespace pk;

namespace {
// Opaque quarters of four colours (so a cut or flipped quad showing the wrong part of its
// sprite shows), and a flat translucent pane.
std::shared_ptr<SpriteAtlas> FlatSprites() {
    static std::vector<uint8_t> quarters(100 * 100 * 4), glass(100 * 100 * 4);
    const uint8_t colours[4][3] = {{220, 30, 40}, {240, 220, 20}, {30, 40, 210}, {250, 250, 250}};
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            size_t i = static_cast<size_t>((y * 100 + x) * 4);
            const uint8_t* q = colours[(y >= 50) * 2 + (x >= 50)];
            quarters[i] = q[0], quarters[i + 1] = q[1], quarters[i + 2] = q[2], quarters[i + 3] = 255;
            glass[i] = 20, glass[i + 1] = 90, glass[i + 2] = 200, glass[i + 3] = 128;
        }
    SpriteImageView a, b;
    a.name = "test/quarters";
    b.name = "test/glass";
    a.width = a.height = b.width = b.height = 100;
    a.rgba = quarters.data();
    b.rgba = glass.data();
    return SpriteAtlas::Pack({a, b});
}

DrawItem& AddSprite(RenderFrame& f, const char* sprite, Vec2 at, Vec2 size, float degrees = 0) {
    DrawItem& item = f.list.AddUi();
    item.spriteId = SpriteNames::Intern(sprite);
    item.transform = Affine::TRS(at, degrees, {1, 1});
    item.size = size;
    return item;
}

int Channel(uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xff); }

// Rounding differs a little between SDL's blend paths and ours.
bool Close(uint32_t a, uint32_t b, int tolerance = 3) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(Channel(a, shift) - Channel(b, shift)) > tolerance) return false;
    return true;
}

struct Canvas {
    static constexpr int kW = 384, kH = 216;  // a fifth of the canvas
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Canvas() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    uint32_t Pixel(int x, int y) const {
        return static_cast<const uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x];
    }
    // Inside a flat patch: every neighbour within two pixels looks alike. Only there may the
    // two ways differ in nothing but rounding (edges differ by sampling and coverage rules).
    bool Flat(int x, int y) const {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= kW || ny >= kH) continue;
                if (!Close(Pixel(x, y), Pixel(nx, ny), 4)) return false;
            }
        return true;
    }
};

RenderFrame MixedFrame() {
    RenderFrame frame;
    frame.list.clearColor = {0.2f, 0.6f, 0.3f, 1};
    AddSprite(frame, "test/quarters", {0, 540}, {400, 300});     // past the left edge
    AddSprite(frame, "test/quarters", {1900, 100}, {200, 400});  // past the right and top edges
    AddSprite(frame, "test/quarters", {500, 250}, {300, 300}).flipX = true;
    AddSprite(frame, "test/quarters", {1300, 300}, {300, 300}).flipY = true;
    AddSprite(frame, "test/quarters", {800, 800}, {300, 300}).color = {0.5f, 1, 0.7f, 1};  // tinted, opaque
    AddSprite(frame, "test/quarters", {1500, 750}, {350, 350}, 30);                        // rotated
    AddSprite(frame, "test/glass", {960, 540}, {800, 600});  // translucent over the others
    AddSprite(frame, "test/glass", {1200, 500}, {500, 400}, -20).color = {1, 0.6f, 0.6f, 0.7f};  // rotated, tinted
    AddSprite(frame, "test/quarters", {300, 850}, {250, 250}).color = {1, 1, 1, 0.5f};           // faded
    DrawItem& clipped = AddSprite(frame, "test/quarters", {1650, 300}, {400, 400});
    clipped.clipX = 1550, clipped.clipY = 150, clipped.clipW = 300, clipped.clipH = 200;
    // A plain-colour triangle of shaded corners.
    DrawItem& tri = frame.list.AddUi();
    tri.kind = DrawItem::Kind::Triangles;
    tri.color = {1, 1, 1, 0.8f};
    tri.vertices = {{{100, 100}, {1, 0.2f, 0.2f, 1}, {}},
                    {{700, 150}, {0.9f, 0.3f, 0.2f, 1}, {}},
                    {{300, 450}, {1, 0.25f, 0.3f, 1}, {}}};
    AddSprite(frame, "test/quarters", {1000, 1070}, {300, 100});  // opaque, last, past the bottom
    frame.Sort();
    return frame;
}
}  // namespace

TEST(SoftwarePainter, CompositedFramesLookTheSame) {
    auto atlas = FlatSprites();
    RenderFrame frame = MixedFrame();
    Canvas plain, composited;
    ASSERT_TRUE(plain.renderer && composited.renderer) << SDL_GetError();
    SdlPainter ordinary(plain.renderer), software(composited.renderer, true);
    ordinary.SetResources(atlas, nullptr);
    software.SetResources(atlas, nullptr);
    FrameStats a, b;
    ordinary.Draw(frame, a);
    // Twice: the second frame reuses the frame texture and the converted pages.
    software.Draw(frame, b);
    b = FrameStats{};
    software.Draw(frame, b);
    SDL_RenderFlush(plain.renderer);
    SDL_RenderFlush(composited.renderer);
    EXPECT_EQ(b.drawCalls, 1);
    EXPECT_GT(a.drawCalls, 1);
    int checked = 0, differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < Canvas::kH; ++y)
        for (int x = 0; x < Canvas::kW; ++x) {
            if (!plain.Flat(x, y)) continue;
            ++checked;
            if (!Close(plain.Pixel(x, y), composited.Pixel(x, y))) {
                if (differing++ == 0) firstX = x, firstY = y;
            }
        }
    EXPECT_GT(checked, Canvas::kW * Canvas::kH * 3 / 4);
    EXPECT_EQ(differing, 0) << "first at " << firstX << "," << firstY << ": " << std::hex << plain.Pixel(firstX, firstY)
                            << " vs " << composited.Pixel(firstX, firstY);
}

// Two translucent triangles sharing an edge, and two translucent tiles sharing a side, cover
// every pixel once: a seam would blend twice.
TEST(SoftwareCompositor, SharedEdgesAreCoveredOnce) {
    FrameGeometry g;
    g.outputW = 64, g.outputH = 64;
    g.viewport = {0, 0, 64, 64, 1};
    g.background = {0, 0, 0, 255};
    const SDL_Color half{255, 255, 255, 128};
    // A diamond of two triangles (rotated, so not a rectangle) and two tiles side by side at
    // a fractional seam.
    g.vertices = {{{32, 2}, half, {}},        {{60, 20}, half, {}},    {{32, 38}, half, {}},
                  {{4, 20}, half, {}},        {{2, 40.3f}, half, {}},  {{20.6f, 40.3f}, half, {}},
                  {{20.6f, 62}, half, {}},    {{2, 62}, half, {}},     {{20.6f, 40.3f}, half, {}},
                  {{39.2f, 40.3f}, half, {}}, {{39.2f, 62}, half, {}}, {{20.6f, 62}, half, {}}};
    g.indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10, 8, 10, 11};
    DrawBatch b;
    b.clip = {0, 0, 64, 64};
    b.vertexCount = static_cast<int>(g.vertices.size());
    b.indexCount = static_cast<int>(g.indices.size());
    g.batches = {b};
    std::vector<uint32_t> pixels(64 * 64);
    SoftwareCompositor c;
    c.Draw(g, pixels.data(), 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            int red = Channel(pixels[static_cast<size_t>(y * 64 + x)], 16);
            ASSERT_TRUE(red == 0 || red == 128) << "at " << x << "," << y << ": " << red;
        }
    EXPECT_EQ(Channel(pixels[20 * 64 + 32], 16), 128);  // the diamond's seam
    EXPECT_EQ(Channel(pixels[50 * 64 + 20], 16), 128);  // the tiles' seam
}

// What an opaque quad covering the whole output hides is never seen; what follows it is.
TEST(SoftwareCompositor, AnOpaqueCoverHidesWhatLiesUnder) {
    FrameGeometry g;
    g.outputW = 80, g.outputH = 120;
    g.viewport = {0, 0, 80, 120, 1};
    g.background = {0, 0, 255, 255};
    auto quad = [&](float x0, float y0, float x1, float y1, SDL_Color c, bool opaque) {
        DrawBatch b;
        b.clip = {0, 0, 80, 120};
        b.firstVertex = static_cast<int>(g.vertices.size());
        b.firstIndex = static_cast<int>(g.indices.size());
        b.vertexCount = 4;
        b.indexCount = 6;
        b.opaque = opaque;
        g.vertices.insert(g.vertices.end(),
                          {{{x0, y0}, c, {}}, {{x1, y0}, c, {}}, {{x1, y1}, c, {}}, {{x0, y1}, c, {}}});
        g.indices.insert(g.indices.end(), {0, 1, 2, 0, 2, 3});
        g.batches.push_back(b);
    };
    quad(10, 10, 70, 110, {255, 0, 0, 128}, false);      // hidden
    quad(-5, -5, 85, 125, {0, 200, 0, 255}, true);       // the cover
    quad(20, 20, 40, 100, {255, 255, 255, 128}, false);  // over it
    std::vector<uint32_t> pixels(80 * 120);
    SoftwareCompositor c(2);
    c.Draw(g, pixels.data(), 80);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 80; ++x) {
            uint32_t p = pixels[static_cast<size_t>(y * 80 + x)];
            bool over = x >= 20 && x < 40 && y >= 20 && y < 100;
            ASSERT_EQ(Channel(p, 16), over ? 128 : 0) << x << "," << y;
            ASSERT_EQ(Channel(p, 8), over ? 228 : 200) << x << "," << y;
            ASSERT_EQ(Channel(p, 0), over ? 128 : 0) << x << "," << y;
        }
}
