#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/BandWorkers.hpp"
#include "engine/render/FrameBuilder.hpp"
#include "engine/render/PixelSpans.hpp"
#include "engine/render/SpriteAtlas.hpp"

namespace pk {

class GlyphCache;

using spans::PixelOrder;

// Draws built frame geometry into a 32-bit pixel buffer on the CPU, for when the only renderer
// is SDL's software one: its per-draw set-up and generic blending cost about ten nanoseconds a
// pixel, which a frame of translucent layers cannot afford.
//
// Sampling is nearest. Axis-aligned quads of one colour (sprites, tiles, glyphs, panels) are
// filled row by row with fixed-point texture steps; other triangles go through a scanline
// rasteriser with affine texture coordinates and colours. Pages are kept premultiplied in the
// target's channel order, so opaque texels are plain stores and transparent ones are skipped.
// Coverage follows pixel centres with half-open edges: quads split into triangles, and
// neighbouring tiles, never cover a pixel twice. Bands of rows are drawn on several threads,
// each from the last opaque quad that hides the whole band.
class SoftwareCompositor {
public:
    // Draws on extraThreads more threads than the caller's.
    explicit SoftwareCompositor(int extraThreads = 0);
    // One less than WorkerThreads().
    static int DefaultExtraThreads();
    void SetResources(std::shared_ptr<const SpriteAtlas> atlas, const GlyphCache* glyphs);
    void SetPictures(const RuntimePictures* pictures);
    // Converted pages are dropped when the order changes.
    void SetPixelOrder(PixelOrder order);
    PixelOrder pixelOrder() const { return order_; }
    // Draws g (black outside its viewport) into target, g.outputW x g.outputH pixels, rows
    // `pitch` pixels apart.
    void Draw(const FrameGeometry& g, uint32_t* target, int pitch);
    // Forgets converted pages (the next draw converts what it uses again).
    void DropPages();

    using Page = spans::TexelPage;

private:
    struct Target {
        uint32_t* pixels;
        int pitch;
        int x0, y0, x1, y1;  // the batch's clip within the output
    };
    const Page* PageFor(int texture);
    void Convert(const uint8_t* rgba, int w, int h, Page& page);
    void ConvertRows(const uint8_t* rgba, int w, int y0, int y1, Page& page) const;
    // Where a band's drawing starts: at the last quad hiding all drawn before it, if any.
    struct Start {
        size_t batch = 0;
        int index = 0;
        bool covered = false;
    };
    static bool Valid(const FrameGeometry& g, const DrawBatch& b);
    Start LastCover(const FrameGeometry& g, int y0, int y1) const;
    void Band(const FrameGeometry& g, uint32_t* target, int pitch, int y0, int y1) const;
    void Batch(const FrameGeometry& g, const DrawBatch& b, const Target& t, const Page* page, int from) const;
    bool Rect(const SDL_Vertex* q[4], const Target& t, const Page* page, bool opaque) const;
    void Triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const Target& t,
                  const Page* page) const;
    uint32_t Pack(SDL_Color c) const;

    std::shared_ptr<const SpriteAtlas> atlas_;
    const GlyphCache* glyphs_ = nullptr;
    PixelOrder order_ = PixelOrder::Argb;
    std::vector<Page> spritePages_;
    std::vector<Page> glyphPages_;
    uint64_t glyphGeneration_ = 0;
    const RuntimePictures* pictures_ = nullptr;
    std::vector<Page> picturePages_;       // by picture slot
    std::vector<const Page*> batchPages_;  // this frame's, by batch (null: plain colour)
    BandWorkers workers_;
};

}  // namespace pk
