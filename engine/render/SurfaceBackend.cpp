/*
 * Draws frames on the CPU into an SDL surface in memory, from which single pixels or a whole PNG
 * can be read back. The painter draws through the renderer and the renderer writes into the
 * surface, so they are created in the order surface, renderer, painter and torn down in reverse.
 */
#include "engine/render/SurfaceBackend.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <stdexcept>

namespace pk {

SurfaceBackend::SurfaceBackend(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) throw std::runtime_error(std::string("cannot create a surface: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        // The destructor does not run for a constructor that throws, so the surface has to be
        // freed here.
        SDL_FreeSurface(surface_);
        throw std::runtime_error(std::string("cannot create the software renderer: ") + SDL_GetError());
    }
    // Composited on the CPU: SDL's software triangles drop or crash on large turned sprites
    // (a backdrop in a shaking view).
    painter_ = std::make_unique<SdlPainter>(renderer_, true);
}

SurfaceBackend::~SurfaceBackend() {
    painter_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

void SurfaceBackend::SetResources(std::shared_ptr<const SpriteAtlas> atlas, GlyphCache* glyphs) {
    painter_->SetResources(std::move(atlas), glyphs);
}

void SurfaceBackend::Draw(const RenderFrame& frame, FrameStats& stats) {
    painter_->Draw(frame, stats);
    // SDL may queue render commands; without the flush, Pixel and SavePng could read the surface
    // before they have run.
    SDL_RenderFlush(renderer_);
}

void SurfaceBackend::WindowSize(int& w, int& h) const {
    w = surface_->w;
    h = surface_->h;
}

int SurfaceBackend::width() const { return surface_->w; }
int SurfaceBackend::height() const { return surface_->h; }

Rgba8 SurfaceBackend::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
    // Rows lie pitch bytes apart, which can be more than width * 4.
    const uint8_t* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool SurfaceBackend::SavePng(const std::string& path, std::string* error) const {
    static bool pngReady = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    (void)pngReady;
    // The temporary file sits in the target's own folder, so finishing is a plain rename; both
    // failure paths delete it.
    std::string tmp = path + ".part";
    if (IMG_SavePNG(surface_, tmp.c_str()) != 0) {
        if (error) *error = "cannot write " + path + ": " + SDL_GetError();
        std::remove(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        if (error) *error = "cannot write " + path;
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace pk
