/*
 * Builds one frame per EndFrame: Collect fills current_ from the renderers in the camera's view
 * and the draw sources, the list is sorted and drawn by the backend, and a swap then leaves it in
 * last_, which screenshots are drawn from. Slots carry each renderer's measured bounds from frame
 * to frame, so that a still one need not be measured again. Visibility changes are only recorded
 * while the slots are walked; NotifyVisibility runs the callbacks at the very end, when components
 * may change the world freely. SyncScreen has to run before EndFrame for the frame to get the
 * output's current canvas size.
 */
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
    // The glyph cache is declared after the backend and so is built after it; its address is
    // handed over here, once both exist. The atlas is still null at this point.
    backend_->SetResources(atlas_, &glyphs_);
    backend_->SetPictures(&pictures_);
}

RenderSystem::~RenderSystem() {
    // Textures belong to the backends' renderers; drop them before the glyph pages go.
    screenshot_.reset();
    // Members are destroyed in reverse order of declaration, which would take glyphs_ before
    // backend_; the explicit reset turns that round.
    backend_.reset();
}

void RenderSystem::LoadArt(const ArtLibrary& art) { SetAtlas(PackArtLibrary(art)); }

void RenderSystem::SetAtlas(std::shared_ptr<const SpriteAtlas> atlas) {
    atlas_ = std::move(atlas);
    backend_->SetResources(atlas_, &glyphs_);
    // A screenshot surface made later picks up the atlas in ScreenshotSurface.
    if (screenshot_) screenshot_->SetResources(atlas_, &glyphs_);
}

std::optional<Vec2> RenderSystem::SpriteSize(std::string_view name) const {
    // The atlas is asked first, so a packed sprite hides a run-time picture of the same name.
    const AtlasSprite* s = atlas_ ? atlas_->Find(name) : nullptr;
    if (!s) s = pictures_.Find(name);
    if (!s) return std::nullopt;
    return Vec2{static_cast<float>(s->width), static_cast<float>(s->height)};
}

int RenderSystem::AddDrawSource(std::function<void(DrawList&)> source) {
    // Ids count up from 1 and are not handed out again after a removal, so a stale id cannot
    // remove a newer source.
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
    return pk::WindowToCanvas(x, y, w, h, canvas_);
}

void RenderSystem::SyncScreen(Engine& engine) {
    int w = 0, h = 0;
    backend_->WindowSize(w, h);
    ScreenShape& shape = ScreenOf(engine);
    canvas_ = CanvasSizeFor(w, h);
    shape.canvas = canvas_;
    // The insets count from the window's edges; bars (outside 4:3 to 21:9) already keep the
    // canvas clear of them by as much as they are wide.
    LetterboxRect box = ComputeLetterbox(w, h, canvas_);
    SafeInsets safe;
    // Only the part of an inset that reaches past the bar counts, turned into canvas units: an
    // inset of 100 pixels beside a bar of 40 at scale 0.5 gives (100 - 40) / 0.5 = 120. An inset
    // narrower than its bar gives 0.
    if (box.scale > 0) {
        auto inside = [&](float pixels, int bar) {
            return std::max(0.0f, pixels - static_cast<float>(bar)) / box.scale;
        };
        safe.left = inside(safePixels_.left, box.x);
        safe.right = inside(safePixels_.right, w - box.x - box.w);
        safe.top = inside(safePixels_.top, box.y);
        safe.bottom = inside(safePixels_.bottom, h - box.y - box.h);
    }
    shape.safe = safe;
}

// Follows Renderer::All(): renderers only join at its end and leave from anywhere, so one
// pass in order keeps what was measured for those still there.
void RenderSystem::SyncSlots(Engine& engine) {
    const uint64_t generation = Renderer::ListGeneration(engine);
    if (generation == slotsGeneration_) return;
    slotsGeneration_ = generation;
    slotScratch_.clear();
    size_t old = 0;
    // With slots A, B, C and a list of A, C, D, A is kept, B is skipped as gone, C is kept and D
    // gets a fresh, unmeasured slot. The serial is compared as well because a new renderer can
    // take the address of a deleted one.
    for (Renderer* r : Renderer::All(engine)) {
        while (old < slots_.size() && (slots_[old].renderer != r || slots_[old].serial != r->serial())) ++old;
        if (old < slots_.size())
            slotScratch_.push_back(slots_[old++]);
        else {
            Slot fresh{};
            fresh.renderer = r;
            fresh.transform = r->transform();
            fresh.serial = r->serial();
            slotScratch_.push_back(fresh);
        }
    }
    slots_.swap(slotScratch_);
}

void RenderSystem::Collect(Engine& engine) {
    Camera* cam = Camera::main(engine);
    current_.hasCamera = cam != nullptr;
    if (cam) {
        current_.worldToCanvas = cam->WorldToCanvas(true);
        current_.background = cam->backgroundColor;
    }
    Bounds2D view = cam ? cam->ViewBounds(true) : Bounds2D{};
    RenderContext ctx = context();
    SyncSlots(engine);
    // Bounds may depend on sprite sizes, so another atlas makes every kept measurement stale.
    if (slotsAtlas_ != ctx.atlas) {
        for (Slot& s : slots_) s.measured = false;
        slotsAtlas_ = ctx.atlas;
    }
    // Renderers and transforms lie all over the heap: asking for those a few slots ahead lets
    // their memory arrive while this one is tested (the pass is bound by that, not by work).
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (i + kAhead < slots_.size()) {
            const Slot& next = slots_[i + kAhead];
            // A prefetch is only a hint and reads nothing into the program. The offset skips the
            // Component base, behind which lie the flags and revision that Renderer keeps at its
            // front.
            __builtin_prefetch(reinterpret_cast<const char*>(next.renderer) + sizeof(Component));
            __builtin_prefetch(reinterpret_cast<const char*>(next.transform) + sizeof(Transform) - 1);
        }
        Slot& s = slots_[i];
        Renderer* r = s.renderer;
        bool visible = false;
        if (cam && r->activeAndEnabled_) {
            if (r->cachesBounds_) {
                unsigned v = s.transform->version();
                // The version and revision stored below are those the bounds were measured at; a
                // difference in either one forces a new measurement.
                if (!s.measured || v != s.version || r->revision_ != s.revision) {
                    s.bounds = r->WorldBounds(ctx);
                    s.version = v;
                    s.revision = r->revision_;
                    s.measured = true;
                }
                visible = s.bounds.Overlaps(view);
            } else {
                visible = r->WorldBounds(ctx).Overlaps(view);
            }
        }
        // Without a camera visible stays false, so renderers seen in the last frame are reported
        // as invisible here.
        if (visible != r->visible_) {
            r->visible_ = visible;
            changes_.push_back({Ref<Renderer>(r), visible});
        }
        if (visible) {
            if (listsWanted_) r->Submit(current_.list, ctx);
            ++stats_.visibleRenderers;
        }
    }
    if (!listsWanted_) return;
    // Sources run after the renderers, so on equal layer and order their items come later. A
    // source must not add or remove sources during its call, as that would change the vector being
    // walked.
    for (auto& [_, source] : sources_) source(current_.list);
}

void RenderSystem::NotifyVisibility() {
    // Both buffers keep their room from frame to frame.
    std::vector<Change>& changes = notifying_;
    // notifying_ was cleared at the end of the last call, so the swap leaves changes_ empty.
    changes.swap(changes_);
    for (const Change& c : changes) {
        Renderer* r = c.renderer.Get();
        // An earlier callback in this loop may have destroyed the object, which is why it is
        // checked just before use.
        if (!r || r->gameObject()->destroyed()) continue;
        GameObject* go = r->gameObject();
        // A callback may add components; index so a grown list stays safe to walk.
        for (size_t i = 0; i < go->components().size(); ++i) {
            Component* comp = go->components()[i].get();
            if (c.visible)
                comp->OnBecameVisible();
            else
                comp->OnBecameInvisible();
        }
    }
    changes.clear();
}

void RenderSystem::EndFrame(Engine& engine) {
    stats_ = FrameStats{};
    current_.canvas = ScreenOf(engine).canvas;
    stats_.frame = engine.clock().frameCount;
    Collect(engine);
    current_.Sort();
    stats_.worldItems = static_cast<int>(current_.list.world.size());
    stats_.uiItems = static_cast<int>(current_.list.ui.size());
    backend_->Draw(current_, stats_);
    // From here drawList() is the next frame's list, so items added by the callbacks below are
    // drawn one frame later.
    std::swap(current_, last_);
    current_.Clear();
    if (!captures_.empty()) {
        std::vector<Capture> captures;
        // Taken out first, so that a done callback can ask for another screenshot: it joins
        // captures_ for the next frame instead of growing the vector being walked.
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

// As large as the output, so a screenshot shows what the screen shows.
SurfaceBackend& RenderSystem::ScreenshotSurface() {
    int w = 0, h = 0;
    backend_->WindowSize(w, h);
    if (w <= 0 || h <= 0) {
        w = static_cast<int>(last_.canvas.x);
        h = static_cast<int>(last_.canvas.y);
    }
    // The surface is kept between screenshots and rebuilt only when the size differs.
    if (!screenshot_ || screenshot_->width() != w || screenshot_->height() != h) {
        screenshot_ = std::make_unique<SurfaceBackend>(w, h);
        screenshot_->SetResources(atlas_, &glyphs_);
        screenshot_->SetPictures(&pictures_);
    }
    return *screenshot_;
}

bool RenderSystem::SaveScreenshot(const std::string& path, std::string* error) {
    try {
        SurfaceBackend& surface = ScreenshotSurface();
        // Separate stats keep the screenshot's cost out of stats().
        FrameStats ignored;
        surface.Draw(last_, ignored);
        return surface.SavePng(path, error);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

}  // namespace pk
