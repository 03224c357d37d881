#pragma once
#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_render.h>

#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/render/Letterbox.hpp"
#include "engine/render/RenderFrame.hpp"
#include "engine/render/RuntimePictures.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/TextLayout.hpp"

namespace pk {

class GlyphCache;

// Which texture a batch samples: none, a sprite atlas page, a glyph page or a picture
// (kPictureTextureBase and up).
constexpr int kNoTexture = -1;
constexpr int kGlyphTextureBase = 1 << 16;

struct DrawBatch {
    int texture = kNoTexture;
    SDL_Rect clip{};
    int firstVertex = 0, vertexCount = 0;
    int firstIndex = 0, indexCount = 0;  // indices are relative to firstVertex
    bool opaque = false;                 // only opaque sprites at full alpha: drawable without blending
};

// A frame turned into output-pixel triangles, in as few batches as painter's order allows.
struct FrameGeometry {
    int outputW = 0, outputH = 0;
    LetterboxRect viewport;
    SDL_Color background{0, 0, 0, 255};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<DrawBatch> batches;
    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
};

// Turns a sorted frame into geometry for an output of a given size: letterboxes the canvas,
// maps sprites to atlas texels, lays out text and batches consecutive items that share a
// texture and clip. Pure CPU work, shared by every backend.
class FrameBuilder {
public:
    void SetResources(std::shared_ptr<const SpriteAtlas> atlas, GlyphCache* glyphs) {
        atlas_ = std::move(atlas);
        glyphs_ = glyphs;
    }
    // Pictures added at run time, looked up when the atlas has no sprite of a name.
    void SetPictures(const RuntimePictures* pictures) { pictures_ = pictures; }
    void Build(const RenderFrame& frame, int outputW, int outputH, FrameGeometry& out);
    // For a renderer that blits axis-aligned quads and pays for blending by the pixel (SDL's
    // software renderer): batches holding only opaque sprites are marked (DrawBatch::opaque;
    // batching itself is unchanged), and triangle pairs that make a quad share their corners
    // so the quad can be blitted.
    void SetBlitFriendly(bool on) { blitFriendly_ = on; }

private:
    void Emit(const DrawItem& item, const Affine& listToOut, bool world);
    void EmitSprite(const DrawItem& item, const Affine& m, bool world);
    void EmitSliced(const DrawItem& item, const AtlasSprite& s, const Affine& m, Vec2 lo, Vec2 size, bool world);
    void EmitFilled(const DrawItem& item, const AtlasSprite* s, const Affine& m, Vec2 lo, Vec2 size, bool world);
    void EmitTriangles(const DrawItem& item, const Affine& m);
    void EmitText(const DrawItem& item, const Affine& m, bool world);
    void EmitGlyphs(const Affine& m, float k, int px, int outline, FontStyle style, Color color, float top,
                    const DrawItem& item);
    const AtlasSprite* Sprite(const DrawItem& item);
    // Opens (or continues) a batch on texture; kNoTexture with anyPage joins whatever is bound.
    void Use(int texture, bool plainColour, bool opaque = false);
    Vec2 White() const;
    Vec2 SpriteUv(const AtlasSprite* s, Vec2 st) const;
    int AddVertex(Vec2 pos, Color c, Vec2 uv);
    void AddQuad(int a, int b, int c, int d);
    void SetClip(const DrawItem& item, const Affine& listToOut);

    std::shared_ptr<const SpriteAtlas> atlas_;
    GlyphCache* glyphs_ = nullptr;
    const RuntimePictures* pictures_ = nullptr;
    FrameGeometry* out_ = nullptr;
    SDL_Rect clip_{};
    int texture_ = kNoTexture;
    bool open_ = false;
    bool blitFriendly_ = false;
    TextBlock block_;
    std::unordered_set<SpriteId> warned_;
};

}  // namespace pk
