/*
 * Turns a text component into a draw item whose box is exactly as large as its text. Measure lays
 * the text out at a fixed size and scales the result to world units, and BlockCentre turns that
 * size and the anchor into an offset. WorldBounds and Submit both build on these two, so the
 * bounds and the submitted box agree.
 */
#include "engine/render/TextMesh.hpp"

#include "engine/core/Registry.hpp"
#include "engine/render/GlyphCache.hpp"
#include "engine/render/TextLayout.hpp"

PK_ENUM_NAMES(pk::TextAlignment, {{"Left", pk::TextAlignment::Left},
                                  {"Center", pk::TextAlignment::Center},
                                  {"Right", pk::TextAlignment::Right}});
PK_ENUM_NAMES(pk::TextAnchor, {{"UpperLeft", pk::TextAnchor::UpperLeft},
                               {"UpperCenter", pk::TextAnchor::UpperCenter},
                               {"UpperRight", pk::TextAnchor::UpperRight},
                               {"MiddleLeft", pk::TextAnchor::MiddleLeft},
                               {"MiddleCenter", pk::TextAnchor::MiddleCenter},
                               {"MiddleRight", pk::TextAnchor::MiddleRight},
                               {"LowerLeft", pk::TextAnchor::LowerLeft},
                               {"LowerCenter", pk::TextAnchor::LowerCenter},
                               {"LowerRight", pk::TextAnchor::LowerRight}});

namespace pk {
namespace {
// Measured at one size and scaled: close enough for bounds and the anchor.
constexpr int kMeasurePixels = 100;
}  // namespace

Vec2 TextMesh::Measure(const RenderContext& ctx) const {
    if (!ctx.glyphs || !ctx.glyphs->available() || text.empty()) return {};
    // Each thread keeps its own scratch block, so this const method shares no layout buffer
    // between threads.
    thread_local TextBlock block;
    LayoutText(*ctx.glyphs, bold ? FontStyle::Bold : FontStyle::Regular, kMeasurePixels, text, 0, block);
    // With fontSize 50, k is 50 * 0.01 / 100 = 0.005, so a block measured 300 pixels wide is 1.5
    // units wide.
    float k = fontSize * 0.01f / kMeasurePixels;
    return {block.width * k, block.height * k};
}

Vec2 TextMesh::BlockCentre(Vec2 size) const {
    // Relies on TextAnchor listing its values row by row, three to a row. For a 4 by 2 block,
    // UpperLeft (0) gives (2, -1), right of and below the origin, and LowerRight (8) gives (-2,
    // 1).
    int col = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    return {(1 - col) * size.x * 0.5f, (row - 1) * size.y * 0.5f};
}

Bounds2D TextMesh::WorldBounds(const RenderContext& ctx) const {
    Bounds2D b;
    Vec2 size = Measure(ctx);
    if (size.x <= 0 || size.y <= 0) return b;
    Vec2 c = BlockCentre(size);
    b.AddTransformedRect(transform()->LocalToWorld(), c - size * 0.5f, c + size * 0.5f);
    return b;
}

void TextMesh::Submit(DrawList& list, const RenderContext& ctx) const {
    if (text.empty() || color.a <= 0) return;
    Vec2 size = Measure(ctx);
    DrawItem& item = AddItem(list);
    item.kind = DrawItem::Kind::Text;
    item.text = text;
    item.fontSize = fontSize;
    item.color = color;
    item.bold = bold;
    item.outline = outlineColor;
    // A box exactly the block's size, centred where the anchor puts it; rows align inside.
    item.boxSize = size;
    // The width was measured at another pixel size, so wrapping against it could break a row that
    // Measure counted as one.
    item.wrap = false;
    item.alignH = static_cast<int>(alignment);
    item.alignV = 1;
    item.transform = transform()->LocalToWorld() * Affine::TRS(BlockCentre(size), 0, {1, 1});
}

PK_REGISTER_COMPONENT(TextMesh, [](TypeBuilder<TextMesh>& t) {
    t.Field("text", &TextMesh::text)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("color", &TextMesh::color)
        .Field("alignment", &TextMesh::alignment)
        .Field("anchor", &TextMesh::anchor)
        .Field("bold", &TextMesh::bold)
        .Field("outlineColor", &TextMesh::outlineColor)
        .Field("sortingLayer", &TextMesh::sortingLayer)
        .Field("sortingOrder", &TextMesh::sortingOrder);
});

}  // namespace pk
