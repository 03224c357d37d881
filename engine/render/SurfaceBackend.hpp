#pragma once
#include <memory>
#include <string>

#include "engine/render/RenderBackend.hpp"
#include "engine/render/SdlPainter.hpp"

struct SDL_Surface;
struct SDL_Renderer;

namespace pk {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

// Renders frames through SDL's software renderer into an RGBA surface: screenshots and
// screenshot tests. Needs no video driver, so it never opens a window.
class SurfaceBackend : public RenderBackend {
public:
    // Throws std::runtime_error when SDL cannot make the surface or renderer.
    explicit SurfaceBackend(int width = 1920, int height = 1080);
    ~SurfaceBackend() override;
    const char* Name() const override { return "surface"; }
    void SetResources(std::shared_ptr<const SpriteAtlas> atlas, GlyphCache* glyphs) override;
    void SetPictures(const RuntimePictures* pictures) override;
    void Draw(const RenderFrame& frame, FrameStats& stats) override;
    void WindowSize(int& w, int& h) const override;

    // Writes the surface as a PNG (through a temporary file, so no half-written image remains).
    bool SavePng(const std::string& path, std::string* error = nullptr) const;
    Rgba8 Pixel(int x, int y) const;
    int width() const;
    int height() const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPainter> painter_;
};

}  // namespace pk
