#include "engine/render/SdlPainter.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/render/GlyphCache.hpp"

namespace pk {

SdlPainter::SdlPainter(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) maxTexture_ = std::min(info.max_texture_width, info.max_texture_height);
}

SdlPainter::~SdlPainter() { DropTextures(); }

void SdlPainter::SetResources(std::shared_ptr<const SpriteAtlas> atlas, GlyphCache* glyphs) {
    DropTextures();
    atlas_ = std::move(atlas);
    glyphs_ = glyphs;
    builder_.SetResources(atlas_, glyphs_);
}

void SdlPainter::DropTextures() {
    for (SDL_Texture* t : spritePages_)
        if (t) SDL_DestroyTexture(t);
    spritePages_.clear();
    spritesUploaded_ = false;
    for (GlyphTexture& g : glyphPages_)
        if (g.texture) SDL_DestroyTexture(g.texture);
    glyphPages_.clear();
}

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

SDL_Texture* SdlPainter::Texture(int ref) {
    if (ref == kNoTexture) return nullptr;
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
        if (!g.texture) g.texture = Upload(pages[page].rgba.data(), GlyphPage::kSize, GlyphPage::kSize);
        else if (g.version != pages[page].version)
            SDL_UpdateTexture(g.texture, nullptr, pages[page].rgba.data(), GlyphPage::kSize * 4);
        g.version = pages[page].version;
        return g.texture;
    }
    if (!spritesUploaded_ && atlas_) {
        for (const AtlasPage& p : atlas_->pages()) spritePages_.push_back(Upload(p.rgba.data(), p.width, p.height));
        spritesUploaded_ = true;
    }
    return static_cast<size_t>(ref) < spritePages_.size() ? spritePages_[static_cast<size_t>(ref)] : nullptr;
}

void SdlPainter::Draw(const RenderFrame& frame, FrameStats& stats) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (glyphs_) glyphs_->BeginFrame();
    builder_.Build(frame, w, h, geometry_);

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
        if (b.texture != kNoTexture && !tex) continue;
        if (b.clip.x != clip.x || b.clip.y != clip.y || b.clip.w != clip.w || b.clip.h != clip.h) {
            clip = b.clip;
            SDL_RenderSetClipRect(renderer_, &clip);
        }
        if (SDL_RenderGeometry(renderer_, tex, &geometry_.vertices[static_cast<size_t>(b.firstVertex)], b.vertexCount,
                               &geometry_.indices[static_cast<size_t>(b.firstIndex)], b.indexCount) != 0) {
            Log::Warning(std::string("SDL_RenderGeometry failed: ") + SDL_GetError());
            continue;
        }
        ++stats.drawCalls;
        if (first || tex != bound) ++stats.textureSwitches;
        first = false;
        bound = tex;
        stats.vertices += b.vertexCount;
        stats.triangles += b.indexCount / 3;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace pk
