#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.hpp"
#include "engine/render/GlyphCache.hpp"
#include "engine/render/Letterbox.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/render/RenderFrame.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/RuntimePictures.hpp"

union SDL_Event;

namespace pk {

class ArtLibrary;
class SurfaceBackend;

// Draws the world through the main camera and the UI over it. In EndFrame it gathers the
// frame's draw list (every visible renderer, every draw source, and whatever was added to
// drawList() during the frame), tracks which renderers became visible or invisible, sorts
// the list and hands it to the backend. Presenting is left to the app's frame pacing.
class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend, FontFiles fonts = {});
    ~RenderSystem() override;
    const char* Name() const override { return "Render"; }
    // Keeps the world's screen shape (ScreenOf) in step with the output's size.
    void BeginFrame(Engine& engine) override { SyncScreen(engine); }
    void EndFrame(Engine& engine) override;
    // Sets the world's canvas size and safe area from the output now (BeginFrame does it every
    // frame; call it once before a scene is built outside a frame).
    void SyncScreen(Engine& engine);
    // The cut-away edges of the output as the device reports them, in output pixels.
    void SetSafeAreaPixels(SafeInsets insets) { safePixels_ = insets; }

    // Sprites: packed once into atlas pages, uploaded to the backend on its first draw.
    void LoadArt(const ArtLibrary& art);
    void SetAtlas(std::shared_ptr<const SpriteAtlas> atlas);
    const SpriteAtlas* atlas() const { return atlas_.get(); }
    // Pictures that arrive during the run (downloads, a photo), drawn under their names.
    RuntimePictures& pictures() { return pictures_; }
    // A sprite's (or picture's) natural size in pixels; nullopt for an unknown name.
    std::optional<Vec2> SpriteSize(std::string_view name) const;
    GlyphCache& glyphs() { return glyphs_; }
    RenderContext context() { return {atlas_.get(), &glyphs_}; }

    // This frame's list; items added before EndFrame are drawn this frame.
    DrawList& drawList() { return current_.list; }
    // Called every EndFrame to add items (the UI canvas); returns an id for RemoveDrawSource.
    int AddDrawSource(std::function<void(DrawList&)> source);
    void RemoveDrawSource(int id);

    RenderBackend& backend() { return *backend_; }
    void Present() { backend_->Present(); }
    bool vsync() const { return backend_->vsync(); }
    // Window events (resize, fullscreen, device reset) go through here.
    bool HandleEvent(const SDL_Event& e) { return backend_->HandleEvent(e); }
    bool SetFullscreen(bool on) { return backend_->SetFullscreen(on); }
    bool ToggleFullscreen() { return backend_->SetFullscreen(!backend_->fullscreen()); }
    bool fullscreen() const { return backend_->fullscreen(); }
    // A mouse or touch position in window points to the canvas.
    CanvasPoint WindowToCanvas(float x, float y) const;

    // Writes this frame as a PNG once it is drawn (end of EndFrame); done gets the outcome.
    void CaptureScreenshot(std::string path, std::function<void(bool ok, const std::string& error)> done = {});
    // Renders the last drawn frame through the software renderer into a PNG now.
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr);
    // The last drawn frame and what it cost.
    const RenderFrame& lastFrame() const { return last_; }
    const FrameStats& stats() const { return stats_; }
    // Off: renderers still learn whether they are in view (games act on that), but nothing
    // builds a draw list. For runs that never look at a frame (headless without screenshots).
    void SetDrawListsWanted(bool on) { listsWanted_ = on; }
    bool drawListsWanted() const { return listsWanted_; }

private:
    bool listsWanted_ = true;
    Vec2 canvas_{kCanvasWidth, kCanvasHeight};
    SafeInsets safePixels_;
    // One renderer of this engine as the per-frame visibility pass sees it: its bounds are
    // kept while neither its transform nor its revision moved (renderers that cache bounds).
    struct Slot {
        Renderer* renderer;
        const Transform* transform;
        uint64_t serial;
        unsigned version = 0;
        uint32_t revision = 0;
        bool measured = false;
        Bounds2D bounds;
    };
    void SyncSlots(Engine& engine);
    void Collect(Engine& engine);
    void NotifyVisibility();
    SurfaceBackend& ScreenshotSurface();

    RuntimePictures pictures_;  // before the backends, which read it until they go
    std::unique_ptr<RenderBackend> backend_;
    GlyphCache glyphs_;
    std::shared_ptr<const SpriteAtlas> atlas_;
    RenderFrame current_, last_;
    FrameStats stats_;
    std::vector<Slot> slots_, slotScratch_;
    uint64_t slotsGeneration_ = ~0ull;
    const SpriteAtlas* slotsAtlas_ = nullptr;
    std::vector<std::pair<int, std::function<void(DrawList&)>>> sources_;
    int nextSourceId_ = 1;
    struct Change {
        Ref<Renderer> renderer;
        bool visible;
    };
    std::vector<Change> changes_, notifying_;
    struct Capture {
        std::string path;
        std::function<void(bool, const std::string&)> done;
    };
    std::vector<Capture> captures_;
    std::unique_ptr<SurfaceBackend> screenshot_;
};

}  // namespace pk
