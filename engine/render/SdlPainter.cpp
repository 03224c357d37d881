/*
 * Turns a RenderFrame into pixels on an SDL_Renderer. Draw has the builder fill geometry_ for the
 * current output size, then either sends its batches to SDL one by one or lets the compositor
 * paint them into a streaming texture that is copied over the output. On the batch path a texture
 * is made when a batch first needs it, and version numbers tell when a glyph page or picture has
 * changed since. Builder and compositor get the same sources as the painter, because the refs in
 * the batches are looked up in them.
 */
#include "engine/render/SdlPainter.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/render/GlyphCache.hpp"

namespace pk {

SdlPainter::SdlPainter(SDL_Renderer* renderer, bool composite)
    : renderer_(renderer),
      composite_(composite),
      compositor_(composite ? SoftwareCompositor::DefaultExtraThreads() : 0) {
    builder_.SetBlitFriendly(composite);
    SDL_RendererInfo info;
    // One limit serves both sides, so the smaller is kept: 16384 x 8192 gives 8192. If the query
    // fails it stays 0, which Upload takes as no limit.
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        maxTexture_ = std::min(info.max_texture_width, info.max_texture_height);
    if (!composite_) return;
    // The frame texture takes the window's own format, so putting it on screen is a copy.
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    Uint32 format = window ? SDL_GetWindowPixelFormat(window) : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
    // frameFormat_ and the compositor's order must change together, or red and blue swap. Formats
    // with and without alpha share a case because their colour bytes sit alike and the copy does
    // not blend. With no window or another format, ARGB8888 is used and SDL converts during the
    // copy.
    switch (format) {
        case SDL_PIXELFORMAT_ARGB8888:
        case SDL_PIXELFORMAT_RGB888:
            frameFormat_ = format;
            compositor_.SetPixelOrder(PixelOrder::Argb);
            break;
        case SDL_PIXELFORMAT_ABGR8888:
        case SDL_PIXELFORMAT_BGR888:
            frameFormat_ = format;
            compositor_.SetPixelOrder(PixelOrder::Abgr);
            break;
        default:
            frameFormat_ = SDL_PIXELFORMAT_ARGB8888;
            compositor_.SetPixelOrder(PixelOrder::Argb);
            break;
    }
}

// The renderer must still exist here, which is why SdlWindowBackend resets its painter before it
// destroys the renderer.
SdlPainter::~SdlPainter() { DropTextures(); }

// Textures go first because refs are plain indices: page 2 of the old atlas would otherwise be
// drawn for page 2 of the new one. The atlas is shared, but glyphs is a bare pointer that must
// stay valid until it is replaced.
void SdlPainter::SetResources(std::shared_ptr<const SpriteAtlas> atlas, GlyphCache* glyphs) {
    DropTextures();
    atlas_ = std::move(atlas);
    glyphs_ = glyphs;
    builder_.SetResources(atlas_, glyphs_);
    compositor_.SetResources(atlas_, glyphs_);
}

void SdlPainter::SetPictures(const RuntimePictures* pictures) {
    pictures_ = pictures;
    builder_.SetPictures(pictures);
    compositor_.SetPictures(pictures);
}

void SdlPainter::DropTextures() {
    for (GlyphTexture& p : pictureTextures_)
        if (p.texture) SDL_DestroyTexture(p.texture);
    pictureTextures_.clear();
    for (SDL_Texture* t : spritePages_)
        if (t) SDL_DestroyTexture(t);
    spritePages_.clear();
    pageTried_.clear();
    for (GlyphTexture& g : glyphPages_)
        if (g.texture) SDL_DestroyTexture(g.texture);
    glyphPages_.clear();
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = nullptr;
    frameW_ = frameH_ = 0;
}

// Expects tightly packed rows of 4 bytes a pixel. Null means failure, and DrawBatches then leaves
// out the batches that need the texture.
SDL_Texture* SdlPainter::Upload(const uint8_t* rgba, int w, int h) {
    if (maxTexture_ > 0 && (w > maxTexture_ || h > maxTexture_)) {
        Log::Error("texture of " + std::to_string(w) + "x" + std::to_string(h) + " exceeds the renderer's limit of " +
                   std::to_string(maxTexture_));
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        Log::Error(std::string("cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, rgba, w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// Refs are told apart by range from the top down, so the picture test has to come before the glyph
// test. With kPictureTextureBase at 1048576, ref 1048579 is picture slot 3.
SDL_Texture* SdlPainter::Texture(int ref) {
    if (ref == kNoTexture) return nullptr;
    if (ref >= kPictureTextureBase) {
        const RuntimePictures::Picture* p = pictures_ ? pictures_->AtRef(ref) : nullptr;
        if (!p) return nullptr;
        auto slot = static_cast<size_t>(ref - kPictureTextureBase);
        if (pictureTextures_.size() <= slot) pictureTextures_.resize(slot + 1);
        GlyphTexture& t = pictureTextures_[slot];
        if (t.version != p->version) {
            // A replaced picture may have another size: a texture of its own again.
            if (t.texture) SDL_DestroyTexture(t.texture);
            t.texture = Upload(p->image.pixels.data(), p->image.width, p->image.height);
            // Stored even when Upload failed, so a picture that cannot be uploaded is tried once
            // per version and not on every draw.
            t.version = p->version;
        }
        return t.texture;
    }
    if (ref >= kGlyphTextureBase) {
        if (!glyphs_) return nullptr;
        if (glyphGeneration_ != glyphs_->generation()) {
            for (GlyphTexture& g : glyphPages_)
                if (g.texture) SDL_DestroyTexture(g.texture);
            glyphPages_.clear();
            glyphGeneration_ = glyphs_->generation();
        }
        auto page = static_cast<size_t>(ref - kGlyphTextureBase);
        const auto& pages = glyphs_->pages();
        if (page >= pages.size()) return nullptr;
        if (glyphPages_.size() < pages.size()) glyphPages_.resize(pages.size());
        GlyphTexture& g = glyphPages_[page];
        // A page that could not be made stays null and is tried again by the next batch that uses
        // it. An existing one is refreshed whole and in place, since glyph pages have one fixed
        // size.
        if (!g.texture)
            g.texture = Upload(pages[page].rgba.data(), GlyphPage::kSize, GlyphPage::kSize);
        else if (g.version != pages[page].version)
            SDL_UpdateTexture(g.texture, nullptr, pages[page].rgba.data(), GlyphPage::kSize * 4);
        g.version = pages[page].version;
        return g.texture;
    }
    // Each page goes up the first time something on it is drawn: the first frame (a splash)
    // needs few of them, and every upload is a copy of a 16 MB page.
    if (!atlas_ || static_cast<size_t>(ref) >= atlas_->pages().size()) return nullptr;
    if (spritePages_.size() < atlas_->pages().size()) {
        spritePages_.resize(atlas_->pages().size(), nullptr);
        pageTried_.resize(atlas_->pages().size(), false);
    }
    auto i = static_cast<size_t>(ref);
    // Set even on failure: without the flag, a page over the size limit would be attempted, and
    // the error logged, for every batch on it.
    if (!pageTried_[i]) {
        const AtlasPage& p = atlas_->pages()[i];
        spritePages_[i] = Upload(p.rgba.data(), p.width, p.height);
        pageTried_[i] = true;
    }
    return spritePages_[i];
}

void SdlPainter::Draw(const RenderFrame& frame, FrameStats& stats) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (glyphs_) glyphs_->BeginFrame();
    builder_.Build(frame, w, h, geometry_);
    if (composite_)
        Composite(w, h, stats);
    else
        DrawBatches(stats);
}

bool SdlPainter::FitFrameTexture(int w, int h) {
    if (frame_ && frameW_ == w && frameH_ == h) return true;
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, frameFormat_, SDL_TEXTUREACCESS_STREAMING, w, h);
    frameW_ = frameH_ = 0;
    if (!frame_) {
        Log::Error(std::string("cannot create the frame texture: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    frameW_ = w;
    frameH_ = h;
    return true;
}

void SdlPainter::Composite(int w, int h, FrameStats& stats) {
    if (w <= 0 || h <= 0 || !FitFrameTexture(w, h)) return;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(frame_, nullptr, &pixels, &pitch) != 0) {
        Log::Warning(std::string("cannot lock the frame texture: ") + SDL_GetError());
        return;
    }
    // A locked streaming texture need not hold the last frame, so the compositor has to write
    // every pixel. SDL gives the pitch in bytes and the compositor counts in pixels, hence the
    // division by 4.
    compositor_.Draw(geometry_, static_cast<uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(frame_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_RenderCopy(renderer_, frame_, nullptr, nullptr) != 0) {
        Log::Warning(std::string("SDL_RenderCopy failed: ") + SDL_GetError());
        return;
    }
    ++stats.drawCalls;
    ++stats.textureSwitches;
    stats.vertices += static_cast<int>(geometry_.vertices.size());
    stats.triangles += static_cast<int>(geometry_.indices.size() / 3);
}

void SdlPainter::DrawBatches(FrameStats& stats) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const LetterboxRect& v = geometry_.viewport;
    SDL_Rect view{v.x, v.y, v.w, v.h};
    const SDL_Color& bg = geometry_.background;
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(renderer_, &view);

    SDL_Texture* bound = nullptr;
    bool first = true;
    SDL_Rect clip{-1, -1, -1, -1};
    for (const DrawBatch& b : geometry_.batches) {
        if (b.indexCount == 0) continue;
        SDL_Texture* tex = Texture(b.texture);
        // Null is right for an untextured batch. For others it means the texture is unavailable,
        // and going on would fill the shape with plain colour.
        if (b.texture != kNoTexture && !tex) continue;
        if (b.clip.x != clip.x || b.clip.y != clip.y || b.clip.w != clip.w || b.clip.h != clip.h) {
            clip = b.clip;
            SDL_RenderSetClipRect(renderer_, &clip);
        }
        // Indices count from the batch's own first vertex, so the vertex pointer is moved and the
        // indices are passed as they are.
        int rc = SDL_RenderGeometry(renderer_, tex, &geometry_.vertices[static_cast<size_t>(b.firstVertex)],
                                    b.vertexCount, &geometry_.indices[static_cast<size_t>(b.firstIndex)], b.indexCount);
        if (rc != 0) {
            Log::Warning(std::string("SDL_RenderGeometry failed: ") + SDL_GetError());
            continue;
        }
        ++stats.drawCalls;
        // first is needed because bound starts as null, which is also the texture of a plain
        // batch: a leading plain batch would otherwise not be counted.
        if (first || tex != bound) ++stats.textureSwitches;
        first = false;
        bound = tex;
        stats.vertices += b.vertexCount;
        stats.triangles += b.indexCount / 3;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace pk
