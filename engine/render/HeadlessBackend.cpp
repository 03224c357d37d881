/*
 * Counts frames and, if asked, builds their geometry to tally draw calls, texture switches,
 * vertices and triangles without drawing.
 */
#include "engine/render/HeadlessBackend.hpp"

#include <SDL2/SDL_hints.h>

#include "engine/render/GlyphCache.hpp"

namespace pk {

HeadlessBackend::HeadlessBackend(bool countBatches, int width, int height)
    : countBatches_(countBatches), width_(width), height_(height) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
}

void HeadlessBackend::SetResources(std::shared_ptr<const SpriteAtlas> atlas, GlyphCache* glyphs) {
    glyphs_ = glyphs;
    builder_.SetResources(std::move(atlas), glyphs);
}

void HeadlessBackend::Draw(const RenderFrame& frame, FrameStats& stats) {
    ++frames_;
    if (!countBatches_) return;
    // Must come before Build, whose geometry refers to glyph positions that a restart would drop.
    if (glyphs_) glyphs_->BeginFrame();
    builder_.Build(frame, width_, height_, geometry_);
    // A value below kNoTexture, so the first batch counts as a switch even when it is untextured.
    int previous = kNoTexture - 1;
    for (const DrawBatch& b : geometry_.batches) {
        if (b.indexCount == 0) continue;
        ++stats.drawCalls;
        if (b.texture != previous) ++stats.textureSwitches;
        previous = b.texture;
        stats.vertices += b.vertexCount;
        stats.triangles += b.indexCount / 3;
    }
}

}  // namespace pk
