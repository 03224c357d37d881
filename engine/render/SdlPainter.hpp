#pragma once
#include <SDL2/SDL_render.h>

#include <memory>
#include <vector>

#include "engine/render/FrameBuilder.hpp"
#include "engine/render/RenderFrame.hpp"
#include "engine/render/SoftwareCompositor.hpp"
#include "engine/render/SpriteAtlas.hpp"

namespace pk {

class GlyphCache;

// Draws built geometry through one SDL_Renderer: uploads the atlas pages once, keeps the
// glyph pages' textures current, and issues one SDL_RenderGeometry per batch.
//
// With composite (a window on SDL's software renderer, whose pixel loops cost ~10 ns a
// translucent pixel) the frame is instead drawn on the CPU by a SoftwareCompositor into one
// streaming texture of the output's size and format, which a single unblended copy puts on
// the screen.
class SdlPainter {
public:
    explicit SdlPainter(SDL_Renderer* renderer, bool composite = false);
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    void SetResources(std::shared_ptr<const SpriteAtlas> atlas, GlyphCache* glyphs);
    void SetPictures(const RuntimePictures* pictures);
    // Builds the frame for the renderer's output and draws it.
    void Draw(const RenderFrame& frame, FrameStats& stats);
    // The renderer lost its textures (device reset): upload them again.
    void DropTextures();
    const FrameGeometry& lastGeometry() const { return geometry_; }

private:
    SDL_Texture* Texture(int ref);
    SDL_Texture* Upload(const uint8_t* rgba, int w, int h);
    void DrawBatches(FrameStats& stats);
    void Composite(int w, int h, FrameStats& stats);
    bool FitFrameTexture(int w, int h);

    SDL_Renderer* renderer_;
    std::shared_ptr<const SpriteAtlas> atlas_;
    GlyphCache* glyphs_ = nullptr;
    FrameBuilder builder_;
    FrameGeometry geometry_;
    std::vector<SDL_Texture*> spritePages_;  // null until first drawn (or when it cannot be made)
    std::vector<bool> pageTried_;
    struct GlyphTexture {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
    };
    std::vector<GlyphTexture> glyphPages_;
    uint64_t glyphGeneration_ = 0;
    const RuntimePictures* pictures_ = nullptr;
    std::vector<GlyphTexture> pictureTextures_;  // by picture slot, with the version uploaded
    int maxTexture_ = 0;
    bool composite_;
    SoftwareCompositor compositor_;
    SDL_Texture* frame_ = nullptr;  // composite: the whole frame, streamed
    int frameW_ = 0, frameH_ = 0;
    Uint32 frameFormat_ = SDL_PIXELFORMAT_ARGB8888;
};

}  // namespace pk
