#pragma once
#include <memory>

#include "engine/render/RenderFrame.hpp"
#include "engine/render/SpriteAtlas.hpp"

union SDL_Event;

namespace pk {

class GlyphCache;
class RuntimePictures;

// Where frames go: a window, an off-screen surface, or nowhere (headless).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* Name() const = 0;
    // The sprites and glyphs frames refer to; called before the first Draw and on art reloads.
    virtual void SetResources(std::shared_ptr<const SpriteAtlas> atlas, GlyphCache* glyphs) = 0;
    // The pictures added at run time, which outlive the backend; backends that draw nothing ignore them.
    virtual void SetPictures(const RuntimePictures*) {}
    // Draws the frame (into the back buffer for a window) and adds what it cost to stats.
    virtual void Draw(const RenderFrame& frame, FrameStats& stats) = 0;
    // Shows the drawn frame (waits for vsync where that is on).
    virtual void Present() {}
    virtual bool vsync() const { return false; }
    // Window events (resize, device reset); true when the backend consumed the event.
    virtual bool HandleEvent(const SDL_Event&) { return false; }
    // The size mouse and touch coordinates refer to (window points); the canvas when headless.
    virtual void WindowSize(int& w, int& h) const {
        w = 1920;
        h = 1080;
    }
    virtual bool SetFullscreen(bool) { return false; }
    virtual bool fullscreen() const { return false; }
};

}  // namespace pk
