#include "engine/render/RenderSystem.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/ArtAtlas.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SurfaceBackend.hpp"

namespace pk {

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend, FontFiles fonts)
    : backend_(std::move(backend)), glyphs_(std::move(fonts)) {
    backend_->SetResources(atlas_, &glyphs_);
}

RenderSystem::~RenderSystem() {
    // Textures belong to the backends' renderers; drop them before the glyph pages go.
    screenshot_.reset();
    backend_.reset();
}

void RenderSystem::LoadArt(const ArtLibrary& art) { SetAtlas(PackArtLibrary(art)); }

void RenderSystem::SetAtlas(std::shared_ptr<const SpriteAtlas> atlas) {
    atlas_ = std::move(atlas);
    backend_->SetResources(atlas_, &glyphs_);
    if (screenshot_) screenshot_->SetResources(atlas_, &glyphs_);
}

std::optional<Vec2> RenderSystem::SpriteSize(std::string_view name) const {
    const AtlasSprite* s = atlas_ ? atlas_->Find(name) : nullptr;
    if (!s) return std::nullopt;
    return Vec2{static_cast<float>(s->width), static_cast<float>(s->height)};
}

int RenderSystem::AddDrawSource(std::function<void(DrawList&)> source) {
    sources_.emplace_back(nextSourceId_, std::move(source));
    return nextSourceId_++;
}

void RenderSystem::RemoveDrawSource(int id) {
    sources_.erase(std::remove_if(sources_.begin(), sources_.end(), [id](auto& s) { return s.first == id; }),
                   sources_.end());
}

CanvasPoint RenderSystem::WindowToCanvas(float x, float y) const {
    int w = 0, h = 0;
    backend_->WindowSize(w, h);
    return pk::WindowToCanvas(x, y, w, h);
}

void RenderSystem::Collect(Engine& engine) {
    Camera* cam = Camera::main();
    current_.hasCamera = cam != nullptr;
    if (cam) {
        current_.worldToCanvas = cam->WorldToCanvas(true);
        current_.background = cam->backgroundColor;
    }
    Bounds2D view = cam ? cam->ViewBounds(true) : Bounds2D{};
    RenderContext ctx = context();
    for (Renderer* r : Renderer::All()) {
        if (&r->engine() != &engine || r->gameObject()->destroyed()) continue;
        bool visible = false;
        if (cam && r->isActiveAndEnabled()) visible = r->WorldBounds(ctx).Overlaps(view);
        if (visible != r->visible_) {
            r->visible_ = visible;
            changes_.push_back({Ref<Renderer>(r), visible});
        }
        if (visible) {
            r->Submit(current_.list, ctx);
            ++stats_.visibleRenderers;
        }
    }
    for (auto& [_, source] : sources_) source(current_.list);
}

void RenderSystem::NotifyVisibility() {
    std::vector<Change> changes;
    changes.swap(changes_);
    for (const Change& c : changes) {
        Renderer* r = c.renderer.Get();
        if (!r || r->gameObject()->destroyed()) continue;
        GameObject* go = r->gameObject();
        // A callback may add components; index so a grown list stays safe to walk.
        for (size_t i = 0; i < go->components().size(); ++i) {
            Component* comp = go->components()[i].get();
            if (c.visible) comp->OnBecameVisible();
            else comp->OnBecameInvisible();
        }
    }
}

void RenderSystem::EndFrame(Engine& engine) {
    stats_ = FrameStats{};
    stats_.frame = engine.clock().frameCount;
    Collect(engine);
    current_.Sort();
    stats_.worldItems = static_cast<int>(current_.list.world.size());
    stats_.uiItems = static_cast<int>(current_.list.ui.size());
    backend_->Draw(current_, stats_);
    std::swap(current_, last_);
    current_.Clear();
    if (!captures_.empty()) {
        std::vector<Capture> captures;
        captures.swap(captures_);
        for (Capture& c : captures) {
            std::string error;
            bool ok = SaveScreenshot(c.path, &error);
            if (!ok) Log::Error("screenshot failed: " + error);
            if (c.done) c.done(ok, error);
        }
    }
    NotifyVisibility();
}

void RenderSystem::CaptureScreenshot(std::string path, std::function<void(bool, const std::string&)> done) {
    captures_.push_back({std::move(path), std::move(done)});
}

SurfaceBackend& RenderSystem::ScreenshotSurface() {
    if (!screenshot_) {
        screenshot_ = std::make_unique<SurfaceBackend>(static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight));
        screenshot_->SetResources(atlas_, &glyphs_);
    }
    return *screenshot_;
}

bool RenderSystem::SaveScreenshot(const std::string& path, std::string* error) {
    try {
        SurfaceBackend& surface = ScreenshotSurface();
        FrameStats ignored;
        surface.Draw(last_, ignored);
        return surface.SavePng(path, error);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

}  // namespace pk
