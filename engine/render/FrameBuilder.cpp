/*
 * Turns a frame's sorted draw items into vertices, indices and batches in output pixels. Build
 * walks the world items, then the UI items; Emit works out each one's clip and hands it to the
 * emitter for its kind. An emitter calls Use first, which continues the last batch or opens a new
 * one, because AddVertex, AddQuad and White all work on the batch Use left current. Batches follow
 * draw order, so a batch is only ever extended while it is the last one, under the same clip and a
 * compatible texture.
 */
#include "engine/render/FrameBuilder.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/render/Bounds.hpp"
#include "engine/render/GlyphCache.hpp"

namespace pk {
namespace {
// Clamping comes before the cast, as a channel of 1.2 would otherwise become 306 and wrap to 50.
// 0.5 gives 128.
SDL_Color ToSdl(Color c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Affine Scale(float sx, float sy) { return Affine{sx, 0, 0, sy, 0, 0}; }
bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
// Compares exactly: corners that differ by a rounding error count as different and stay separate
// triangles.
bool SameVertex(const Vertex2D& a, const Vertex2D& b) {
    return a.pos.x == b.pos.x && a.pos.y == b.pos.y && a.uv.x == b.uv.x && a.uv.y == b.uv.y && a.color.r == b.color.r &&
           a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
}
}  // namespace

void FrameBuilder::Build(const RenderFrame& frame, int outputW, int outputH, FrameGeometry& out) {
    out.Clear();
    out_ = &out;
    open_ = false;
    out.outputW = outputW;
    out.outputH = outputH;
    out.viewport = ComputeLetterbox(outputW, outputH, frame.canvas);
    out.background = ToSdl(frame.hasCamera ? frame.background : frame.list.clearColor);
    // An empty viewport leaves just the sizes and the background in out, with no batches.
    if (out.viewport.w <= 0) return;
    const LetterboxRect& v = out.viewport;
    // Scales the canvas to the viewport, then shifts by the viewport's corner: a 1920 x 1080
    // canvas in a 1280 x 720 viewport scales by 2/3.
    Affine canvasToOut{v.w / frame.canvas.x,   0, 0, v.h / frame.canvas.y, static_cast<float>(v.x),
                       static_cast<float>(v.y)};
    if (frame.hasCamera) {
        // The right-hand factor applies first: world to canvas, then canvas to output.
        Affine worldToOut = canvasToOut * frame.worldToCanvas;
        for (uint32_t i : frame.worldOrder) Emit(frame.list.world[i], worldToOut, true);
    }
    for (uint32_t i : frame.uiOrder) Emit(frame.list.ui[i], canvasToOut, false);
    out_ = nullptr;
}

// Sets the clip for the coming item: the viewport, cut down by the item's own rectangle if it has
// one. Must run before Use, which copies clip_ into a new batch.
void FrameBuilder::SetClip(const DrawItem& item, const Affine& listToOut) {
    const LetterboxRect& v = out_->viewport;
    SDL_Rect r{v.x, v.y, v.w, v.h};
    if (item.clipW > 0 && item.clipH > 0) {
        Bounds2D b;
        b.AddTransformedRect(listToOut, {item.clipX, item.clipY}, {item.clipX + item.clipW, item.clipY + item.clipH});
        // Rounds outward so partly covered pixels stay visible: 10.4 to 20.2 becomes x = 10 and,
        // below, a width of 21 - 10 = 11.
        SDL_Rect c{static_cast<int>(std::floor(b.min.x)), static_cast<int>(std::floor(b.min.y)), 0, 0};
        c.w = static_cast<int>(std::ceil(b.max.x)) - c.x;
        c.h = static_cast<int>(std::ceil(b.max.y)) - c.y;
        SDL_Rect both;
        // No overlap gives a zero-sized clip, which Emit takes as nothing to draw.
        if (!SDL_IntersectRect(&r, &c, &both)) both = SDL_Rect{v.x, v.y, 0, 0};
        r = both;
    }
    // A batch carries a single clip, so a different rectangle ends the open one.
    if (!open_ || !SameRect(r, clip_)) open_ = false;
    clip_ = r;
}

// Makes the last batch fit the texture asked for. Plain colour may join an open atlas or glyph
// batch, since those pages have a white texel to sample, which spares a texture switch between
// text or sprites and flat quads.
void FrameBuilder::Use(int texture, bool plainColour, bool opaque) {
    opaque = opaque && blitFriendly_;
    // A picture has no white texel of its own, so plain colour never joins its batch.
    const bool joinable = texture_ != kNoTexture && texture_ < kPictureTextureBase;
    if (open_ && (texture == texture_ || (plainColour && joinable))) {
        // Opacity does not split batches: a batch is opaque only if all it holds is.
        out_->batches.back().opaque = out_->batches.back().opaque && opaque;
        return;
    }
    // Plain colour that cannot join opens on atlas page 0 if there is one, so sprites of that page
    // coming next can share the batch.
    if (plainColour) texture = (atlas_ && !atlas_->pages().empty()) ? 0 : kNoTexture;
    DrawBatch b;
    b.texture = texture;
    b.clip = clip_;
    b.firstVertex = static_cast<int>(out_->vertices.size());
    b.firstIndex = static_cast<int>(out_->indices.size());
    b.opaque = opaque;
    out_->batches.push_back(b);
    texture_ = texture;
    open_ = true;
}

// Depends on texture_, so it is valid only after Use. Glyph page ids start at kGlyphTextureBase
// and picture ids at kPictureTextureBase, hence the larger base is tested first.
Vec2 FrameBuilder::White() const {
    if (texture_ == kNoTexture || texture_ >= kPictureTextureBase) return {};
    if (texture_ >= kGlyphTextureBase)
        return glyphs_->pages()[static_cast<size_t>(texture_ - kGlyphTextureBase)].whiteUv;
    return atlas_->pages()[static_cast<size_t>(texture_)].whiteUv;
}

// st runs 0..1 across the sprite and is mapped into its part of the page. Without a sprite st is
// ignored.
Vec2 FrameBuilder::SpriteUv(const AtlasSprite* s, Vec2 st) const {
    if (!s) return White();
    return {s->u0 + (s->u1 - s->u0) * st.x, s->v0 + (s->v1 - s->v0) * st.y};
}

// Returns an index counted from the batch's firstVertex, not from the start of the whole vertex
// array; indices must stay within one batch.
int FrameBuilder::AddVertex(Vec2 pos, Color c, Vec2 uv) {
    DrawBatch& b = out_->batches.back();
    out_->vertices.push_back(SDL_Vertex{{pos.x, pos.y}, ToSdl(c), {uv.x, uv.y}});
    return b.vertexCount++;
}

// Takes the corners in order around the quad and splits it along a-c.
void FrameBuilder::AddQuad(int a, int b, int c, int d) {
    DrawBatch& bt = out_->batches.back();
    out_->indices.insert(out_->indices.end(), {a, b, c, a, c, d});
    bt.indexCount += 6;
}

// Null means either plain colour or an unknown name; callers tell them apart by ResolvedSprite()
// and skip the item when the name is unknown. The atlas is searched before the pictures, and each
// missing id is warned about once per builder.
const AtlasSprite* FrameBuilder::Sprite(const DrawItem& item) {
    SpriteId id = item.ResolvedSprite();
    if (id == 0) return nullptr;
    const AtlasSprite* s = atlas_ ? atlas_->Find(id) : nullptr;
    if (!s && pictures_) s = pictures_->Find(id);
    if (!s && warned_.insert(id).second) Log::Warning("no sprite named \"" + SpriteNames::Name(id) + "\"");
    return s;
}

void FrameBuilder::Emit(const DrawItem& item, const Affine& listToOut, bool world) {
    SetClip(item, listToOut);
    if (clip_.w <= 0 || clip_.h <= 0) return;
    Affine m = listToOut * item.transform;
    switch (item.kind) {
        case DrawItem::Kind::Sprite:
            EmitSprite(item, m, world);
            break;
        case DrawItem::Kind::Triangles:
            EmitTriangles(item, m);
            break;
        case DrawItem::Kind::Text:
            EmitText(item, m, world);
            break;
    }
}

void FrameBuilder::EmitSprite(const DrawItem& item, const Affine& m0, bool world) {
    const AtlasSprite* s = Sprite(item);
    if (!s && item.ResolvedSprite() != 0) return;
    float unit = world ? 0.01f : 1.0f;
    // A 200 x 100 pixel sprite is 2 x 1 units in the world list and 200 x 100 in the UI list.
    Vec2 natural = s ? Vec2{s->width * unit, s->height * unit} : Vec2{1, 1};
    Vec2 pivot = s && world ? s->pivot : Vec2{0.5f, 0.5f};
    // One non-zero component is enough for item.size to replace both natural sizes.
    Vec2 size = (item.size.x != 0 || item.size.y != 0) ? item.size : natural;
    // Work in an image-down frame: y grows from the image's top edge toward its bottom.
    Affine m = m0 * Scale(item.flipX ? -1.0f : 1.0f, (item.flipY ? -1.0f : 1.0f) * (world ? -1.0f : 1.0f));
    // pivot.y counts from the image's bottom. A 1 x 2 sprite with pivot (0.5, 0) starts at (-0.5,
    // -2), so its bottom edge sits on the origin.
    Vec2 lo{-pivot.x * size.x, -(1 - pivot.y) * size.y};  // the image's top-left
    bool opaque = item.color.a >= 1.0f && (!s || s->opaque);
    if (s)
        Use(s->page, false, opaque);
    else
        Use(kNoTexture, true, opaque);
    if (item.sliced && s && s->hasSlice()) {
        EmitSliced(item, *s, m, lo, size, world);
        return;
    }
    EmitFilled(item, s, m, lo, size, world);
}

void FrameBuilder::EmitSliced(const DrawItem& item, const AtlasSprite& s, const Affine& m, Vec2 lo, Vec2 size,
                              bool world) {
    float unit = world ? 0.01f : 1.0f;
    float l = s.sliceL * unit, r = s.sliceR * unit, t = s.sliceT * unit, b = s.sliceB * unit;
    // Borders shrink together when the drawn size cannot hold them.
    float fx = std::min(1.0f, std::fabs(size.x) / std::max(l + r, 1e-6f));
    // Both factors work alike: 80 pixel borders at left and right of a 100 pixel wide UI image
    // give 100 / 160 = 0.625, so each is drawn 50 wide and the middle column vanishes. The 1e-6
    // guards against borders of zero.
    float fy = std::min(1.0f, std::fabs(size.y) / std::max(t + b, 1e-6f));
    float xs[4] = {lo.x, lo.x + l * fx, lo.x + size.x - r * fx, lo.x + size.x};
    float ys[4] = {lo.y, lo.y + t * fy, lo.y + size.y - b * fy, lo.y + size.y};
    // Texture cuts stay at the full border widths, so shrunken borders are scaled down rather than
    // cropped.
    float ss[4] = {0, s.sliceL / s.width, 1 - s.sliceR / s.width, 1};
    float ts[4] = {0, s.sliceT / s.height, 1 - s.sliceB / s.height, 1};
    // Sixteen shared vertices serve up to nine quads.
    int idx[4][4];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            idx[j][i] = AddVertex(m.Apply({xs[i], ys[j]}), item.color, SpriteUv(&s, {ss[i], ts[j]}));
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            AddQuad(idx[j][i], idx[j][i + 1], idx[j + 1][i + 1], idx[j + 1][i]);
        }
}

void FrameBuilder::EmitFilled(const DrawItem& item, const AtlasSprite* s, const Affine& m, Vec2 lo, Vec2 size, bool) {
    // The same st gives both position and texture coordinate, so a partial fill crops the image
    // instead of squeezing it.
    auto vertexAt = [&](Vec2 st) {
        return AddVertex(m.Apply({lo.x + st.x * size.x, lo.y + st.y * size.y}), item.color, SpriteUv(s, st));
    };
    float amount = std::clamp(item.fillAmount, 0.0f, 1.0f);
    switch (item.fill) {
        case FillMethod::None:
            // Arguments may be evaluated in any order, which can change where vertices are stored,
            // but each returned index still belongs to its corner.
            AddQuad(vertexAt({0, 0}), vertexAt({1, 0}), vertexAt({1, 1}), vertexAt({0, 1}));
            return;
        case FillMethod::Horizontal:
            if (amount <= 0) return;
            AddQuad(vertexAt({0, 0}), vertexAt({amount, 0}), vertexAt({amount, 1}), vertexAt({0, 1}));
            return;
        case FillMethod::Vertical:  // grows from the bottom
            if (amount <= 0) return;
            // An amount of 0.25 puts the top edge at 0.75, leaving the lowest quarter.
            AddQuad(vertexAt({0, 1 - amount}), vertexAt({1, 1 - amount}), vertexAt({1, 1}), vertexAt({0, 1}));
            return;
        case FillMethod::Radial360: {
            if (amount <= 0) return;
            // A fan from the centre, starting at the top and sweeping clockwise (or not) as seen.
            float dir = item.fillClockwise ? 1.0f : -1.0f;
            // Scales the direction until its larger component reaches 0.5, which lands on the
            // square's edge: angle 0 gives (0.5, 0), the top middle, and 45 degrees clockwise
            // gives (1, 0), the top right corner.
            auto edgePoint = [&](float angle) {
                Vec2 d{std::sin(angle) * dir, -std::cos(angle)};
                float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
                return Vec2{0.5f + d.x * t, 0.5f + d.y * t};
            };
            int centre = vertexAt({0.5f, 0.5f});
            float sweep = amount * 2 * kPi;
            // Split at every square corner (every 45 degrees off the diagonals) so edges stay
            // straight: the start, at most four corners and the end.
            std::array<float, 6> stops{};
            size_t count = 1;
            // Half a turn yields stops at 0, 45, 135 and 180 degrees, thus three triangles. The
            // bound on count reserves the last slot for the end of the sweep.
            for (float a = kPi / 4; a < sweep && count < stops.size() - 1; a += kPi / 2) stops[count++] = a;
            stops[count++] = sweep;
            int prev = vertexAt(edgePoint(stops[0]));
            DrawBatch& b = out_->batches.back();
            for (size_t i = 1; i < count; ++i) {
                int next = vertexAt(edgePoint(stops[i]));
                out_->indices.insert(out_->indices.end(), {centre, prev, next});
                b.indexCount += 3;
                prev = next;
            }
            return;
        }
    }
}

void FrameBuilder::EmitTriangles(const DrawItem& item, const Affine& m) {
    if (item.vertices.size() < 3) return;
    const AtlasSprite* s = Sprite(item);
    if (!s && item.ResolvedSprite() != 0) return;
    if (s)
        Use(s->page, false);
    else
        Use(kNoTexture, true);
    DrawBatch& b = out_->batches.back();
    const std::vector<Vertex2D>& vs = item.vertices;
    // Leftover vertices that make no full triangle are dropped: 8 become 6.
    size_t n = vs.size() / 3 * 3;
    auto add = [&](const Vertex2D& v) {
        return AddVertex(m.Apply(v.pos), Mul(v.color, item.color), SpriteUv(s, v.uv));
    };
    size_t i = 0;
    while (i < n) {
        // Two triangles (a b c) (a c d) are a quad: shared corners let a software renderer see
        // one rectangle to blit instead of two triangles to rasterise.
        if (blitFriendly_ && i + 6 <= n && SameVertex(vs[i + 3], vs[i]) && SameVertex(vs[i + 4], vs[i + 2])) {
            // Six input vertices become four, while the index count stays six. vs[i + 1] is b and
            // vs[i + 5] is d, the two corners that are not shared.
            int a = add(vs[i]), bv = add(vs[i + 1]), c = add(vs[i + 2]), d = add(vs[i + 5]);
            out_->indices.insert(out_->indices.end(), {a, bv, c, a, c, d});
            b.indexCount += 6;
            i += 6;
            continue;
        }
        for (size_t k = i; k < i + 3; ++k) out_->indices.push_back(add(vs[k]));
        b.indexCount += 3;
        i += 3;
    }
}

void FrameBuilder::EmitText(const DrawItem& item, const Affine& m0, bool world) {
    if (!glyphs_ || !glyphs_->available() || item.text.empty() || item.fontSize <= 0) return;
    // Lay out in a y-down frame; the world list's y points up.
    Affine m = m0 * Scale(1, world ? -1.0f : 1.0f);
    float unit = world ? 0.01f : 1.0f;
    float font = item.fontSize * unit;      // list units
    float toOut = Vec2{m.c, m.d}.Length();  // output pixels per list unit, vertically
    // The glyph size on the output: fontSize 32 in the UI list at a 2/3 viewport scale is about
    // 21.3 pixels. Below one pixel nothing is drawn.
    float wanted = font * toOut;
    if (wanted < 1) return;
    int px = GlyphCache::QuantisedPixels(wanted);
    // Layout runs at the quantised px, and k scales it back, so quantising changes glyph sharpness
    // but not the nominal font size.
    float k = font / px;  // list units per layout pixel
    FontStyle style = item.bold ? FontStyle::Bold : FontStyle::Regular;
    // The box width in layout pixels, the unit the glyphs are measured in; 0 stands for no limit.
    int maxWidth = item.wrap && item.boxSize.x > 0 ? static_cast<int>(std::floor(item.boxSize.x / k)) : 0;
    LayoutText(*glyphs_, style, px, item.text, maxWidth, block_);
    if (block_.lines.empty()) return;
    float boxH = item.boxSize.y, blockH = block_.height * k;
    // For a box 100 high and a block 40 high, top is -50, 10 or -20 for top, bottom and centre.
    // With no box height, top-aligned text starts at the origin and bottom-aligned text ends
    // there.
    float top = item.alignV == 0 ? -boxH / 2 : item.alignV == 2 ? boxH / 2 - blockH : -blockH / 2;
    // The whole outline goes out before the fill, so no letter's outline covers its neighbour's
    // face. Multiplying by the item's alpha fades both together.
    if (item.outline.a > 0) {
        int outline = std::clamp(static_cast<int>(std::lround(item.outlineWidth * unit * toOut)), 1, 16);
        EmitGlyphs(m, k, px, outline, style, Mul(item.outline, {1, 1, 1, item.color.a}), top, item);
    }
    EmitGlyphs(m, k, px, 0, style, item.color, top, item);
}

void FrameBuilder::EmitGlyphs(const Affine& m, float k, int px, int outline, FontStyle style, Color color, float top,
                              const DrawItem& item) {
    float boxW = item.boxSize.x;
    // Whole output pixels keep unrotated text crisp.
    bool snap = std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f;
    for (size_t li = 0; li < block_.lines.size(); ++li) {
        const TextLine& line = block_.lines[li];
        float lineW = line.width * k;
        float left = item.alignH == 0 ? -boxW / 2 : item.alignH == 2 ? boxW / 2 - lineW : -lineW / 2;
        float lineTop = top + static_cast<float>(li) * block_.metrics.lineSkip * k;
        for (size_t gi = line.first; gi < line.first + line.count; ++gi) {
            const PlacedGlyph& pg = block_.glyphs[gi];
            // Get comes before Use because the glyph's page decides the batch; text spread over
            // several pages therefore splits into several.
            const Glyph& g = glyphs_->Get(style, px, outline, pg.codepoint, true);
            if (g.page < 0) continue;
            Use(kGlyphTextureBase + g.page, false);
            Vec2 lo{left + (pg.x + g.offsetX) * k, lineTop + g.offsetY * k};
            Vec2 hi{lo.x + g.w * k, lo.y + g.h * k};
            Vec2 p00 = m.Apply(lo), p10 = m.Apply({hi.x, lo.y}), p11 = m.Apply(hi), p01 = m.Apply({lo.x, hi.y});
            if (snap) {
                // Rounds the top-left corner and moves all four corners by the same amount, so the
                // quad keeps its size.
                Vec2 d = Vec2{std::round(p00.x), std::round(p00.y)} - p00;
                p00 += d, p10 += d, p11 += d, p01 += d;
            }
            const float inv = 1.0f / GlyphPage::kSize;
            float u0 = g.x * inv, v0 = g.y * inv, u1 = (g.x + g.w) * inv, v1 = (g.y + g.h) * inv;
            AddQuad(AddVertex(p00, color, {u0, v0}), AddVertex(p10, color, {u1, v0}), AddVertex(p11, color, {u1, v1}),
                    AddVertex(p01, color, {u0, v1}));
        }
    }
}

}  // namespace pk
