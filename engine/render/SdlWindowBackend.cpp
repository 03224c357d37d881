#include "engine/render/SdlWindowBackend.hpp"

#include <SDL2/SDL.h>

#include <stdexcept>

#include "engine/core/Log.hpp"

namespace pk {

SdlWindowBackend::SdlWindowBackend(WindowSettings s) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
        startedVideo_ = true;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ =
        SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
    if (!window_) {
        std::string err = SDL_GetError();
        if (startedVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open a window: " + err);
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    // Accelerated with vsync first, then accelerated, then the software renderer.
    Uint32 vsync = s.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u;
    Uint32 tries[3] = {SDL_RENDERER_ACCELERATED | vsync, SDL_RENDERER_ACCELERATED, SDL_RENDERER_SOFTWARE | vsync};
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool softwareAsked = s.forceSoftware || (driver && SDL_strcasecmp(driver, "software") == 0);
    for (Uint32 f : tries) {
        if (s.forceSoftware && !(f & SDL_RENDERER_SOFTWARE)) continue;
        // A software renderer presents through the window system's own framebuffer; SDL would
        // otherwise upload every frame into a GL texture, which without a GPU is one more
        // software rasteriser (and its threads) per frame.
        if (softwareAsked || (f & SDL_RENDERER_SOFTWARE))
            SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        renderer_ = SDL_CreateRenderer(window_, -1, f);
        if (renderer_) break;
    }
    if (!renderer_) {
        std::string err = SDL_GetError();
        SDL_DestroyWindow(window_);
        if (startedVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot create a renderer: " + err);
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer_, &info);
    accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    // SDL 2's software renderer reports vsync but presents at once: a loop trusting it would
    // spin a core at full speed. Only an accelerated renderer's vsync paces frames.
    vsync_ = accelerated_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    rendererName_ = info.name ? info.name : "?";
    Log::Info("renderer: " + rendererName_ + (accelerated_ ? " (accelerated" : " (software") +
              (vsync_ ? ", vsync)" : ")"));
    // On the software renderer frames are composited on the CPU (see SdlPainter), as
    // screenshots (SurfaceBackend) are.
    painter_ = std::make_unique<SdlPainter>(renderer_, !accelerated_);
}

SdlWindowBackend::~SdlWindowBackend() {
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (startedVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindowBackend::SetResources(std::shared_ptr<const SpriteAtlas> atlas, GlyphCache* glyphs) {
    painter_->SetResources(std::move(atlas), glyphs);
}

void SdlWindowBackend::SetPictures(const RuntimePictures* pictures) { painter_->SetPictures(pictures); }

void SdlWindowBackend::Draw(const RenderFrame& frame, FrameStats& stats) { painter_->Draw(frame, stats); }

void SdlWindowBackend::Present() { SDL_RenderPresent(renderer_); }

bool SdlWindowBackend::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_RENDER_DEVICE_RESET) {
        // The renderer threw its textures away; upload them again on the next draw.
        painter_->DropTextures();
        return true;
    }
    // Size changes need nothing stored: every frame reads the output size.
    return e.type == SDL_WINDOWEVENT && SDL_GetWindowFromID(e.window.windowID) == window_ &&
           (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED);
}

void SdlWindowBackend::WindowSize(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }

bool SdlWindowBackend::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("cannot change fullscreen: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool SdlWindowBackend::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

}  // namespace pk
