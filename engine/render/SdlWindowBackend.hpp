#pragma once
#include <memory>
#include <string>

#include "engine/render/RenderBackend.hpp"
#include "engine/render/SdlPainter.hpp"

struct SDL_Window;
struct SDL_Renderer;

namespace pk {

struct WindowSettings {
    std::string title = "Pebble Knight";
    int width = 1280, height = 720;  // window points; the canvas is letterboxed into it
    bool fullscreen = false;         // desktop-sized fullscreen
    bool vsync = true;
    bool forceSoftware = false;  // skip the accelerated renderer
};

// The game window: an SDL window with an SDL_Renderer (accelerated when the machine has one,
// else software), the 1920 x 1080 canvas letterboxed into it.
class SdlWindowBackend : public RenderBackend {
public:
    // Starts SDL video if needed; throws std::runtime_error when no window can be made.
    explicit SdlWindowBackend(WindowSettings settings = {});
    ~SdlWindowBackend() override;
    const char* Name() const override { return "window"; }
    void SetResources(std::shared_ptr<const SpriteAtlas> atlas, GlyphCache* glyphs) override;
    void SetPictures(const RuntimePictures* pictures) override;
    void Draw(const RenderFrame& frame, FrameStats& stats) override;
    void Present() override;
    bool vsync() const override { return vsync_; }
    bool HandleEvent(const SDL_Event& e) override;
    void WindowSize(int& w, int& h) const override;
    bool SetFullscreen(bool on) override;
    bool fullscreen() const override;

    bool accelerated() const { return accelerated_; }
    const std::string& rendererName() const { return rendererName_; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPainter> painter_;
    bool vsync_ = false;
    bool accelerated_ = false;
    bool startedVideo_ = false;
    std::string rendererName_;
};

}  // namespace pk
