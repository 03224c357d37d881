/*
 * Blends paint into a floating-point canvas one row at a time and converts the result to 8-bit
 * pixels. A PaintSampler gives the colour at a point, from a fixed colour or a 256-entry gradient
 * table; BlendRow weights it by the shape's coverage and combines it with the row under the chosen
 * blend mode. Colours stay premultiplied throughout, and ToImage divides the alpha out again.
 * ToImage reads the whole canvas, so blending must be finished before it is called.
 */
#include "engine/render/art/Canvas.hpp"

#include <algorithm>
#include <cmath>

namespace pk::art {

namespace {

// White with alpha 0.8 at opacity 0.5 becomes 0.4 in all four channels. Opacity is folded in here,
// so later steps need not know about it.
Premul ToPremul(Color c, float opacity) {
    float a = math::Clamp01(c.a * opacity);
    return {c.r * a, c.g * a, c.b * a, a};
}

Premul Mix(Premul a, Premul b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

PaintSampler::PaintSampler(Color color, float opacity) : solid_(ToPremul(color, opacity)) {}

PaintSampler::PaintSampler(const ArtPaint& paint, const Affine& layerToCanvas, float opacity) : kind_(paint.kind) {
    if (kind_ == ArtPaint::Kind::Solid || kind_ == ArtPaint::Kind::None) {
        // None is stored as Solid too, so Solid() holds for it and At returns paint.color.
        kind_ = ArtPaint::Kind::Solid;
        solid_ = ToPremul(paint.color, opacity);
        return;
    }
    // Gradient geometry is in layer space, while At receives canvas points.
    toLayer_ = layerToCanvas.Inverse();
    std::copy(std::begin(paint.geom), std::end(paint.geom), g_);
    if (kind_ == ArtPaint::Kind::Linear) {
        float dx = g_[2] - g_[0], dy = g_[3] - g_[1];
        invLen2_ = 1.0f / (dx * dx + dy * dy);
    }
    // Stops are mixed premultiplied, so fading to transparent leaves no dark fringe.
    const auto& st = paint.stops;
    // Needs at least one stop, since front() and back() are read unchecked, and offsets in
    // ascending order for the search below. Entry i holds the colour at i / 255, so both ends of
    // the range have an exact entry.
    for (size_t i = 0; i < lut_.size(); ++i) {
        float t = i / 255.0f;
        Premul c;
        if (t <= st.front().offset) {
            c = ToPremul(st.front().color, opacity);
        } else if (t >= st.back().offset) {
            c = ToPremul(st.back().color, opacity);
        } else {
            // Finds the first stop at or beyond t. With stops at 0, 0.4 and 1, t = 0.7 stops at k
            // = 2 and mixes the last two with u = 0.3 / 0.6 = 0.5.
            size_t k = 1;
            while (k < st.size() && st[k].offset < t) ++k;
            const GradientStop& s0 = st[k - 1];
            const GradientStop& s1 = st[k];
            float span = s1.offset - s0.offset;
            float u = span > 0 ? (t - s0.offset) / span : 1.0f;
            c = Mix(ToPremul(s0.color, opacity), ToPremul(s1.color, opacity), u);
        }
        lut_[i] = c;
    }
}

Premul PaintSampler::At(float x, float y) const {
    if (kind_ == ArtPaint::Kind::Solid) return solid_;
    Vec2 p = toLayer_.Apply({x, y});
    float t;
    if (kind_ == ArtPaint::Kind::Linear) {
        // Projects the point onto the gradient line: 0 at its start, 1 at its end. For a line from
        // x = 10 to x = 30, a point at x = 15 gives 5 * 20 / 400 = 0.25.
        t = ((p.x - g_[0]) * (g_[2] - g_[0]) + (p.y - g_[1]) * (g_[3] - g_[1])) * invLen2_;
    } else {
        float dx = p.x - g_[0], dy = p.y - g_[1];
        t = std::sqrt(dx * dx + dy * dy) / g_[2];
    }
    float f = math::Clamp01(t) * 255.0f;
    int i = static_cast<int>(f);
    // The end returns early because the mix below reads entry i + 1, and there is no entry 256.
    // For t = 0.25, f is 63.75, which mixes entries 63 and 64 by 0.75.
    if (i >= 255) return lut_[255];
    return Mix(lut_[static_cast<size_t>(i)], lut_[static_cast<size_t>(i) + 1], f - i);
}

namespace {

// Combines one source pixel with the canvas pixel d, both premultiplied. The mode is a template
// argument, so it is chosen once per row and not tested for each pixel.
template <ArtBlend B>
inline void BlendPixel(Premul& d, Premul s) {
    float isa = 1 - s.a, ida = 1 - d.a;
    if constexpr (B == ArtBlend::Normal) {
        d = {s.r + d.r * isa, s.g + d.g * isa, s.b + d.b * isa, s.a + d.a * isa};
    } else if constexpr (B == ArtBlend::Multiply) {
        // The first two terms keep each colour where the other is transparent; only the overlap is
        // multiplied. Opaque 0.5 over opaque 0.8 gives 0.4, and over an empty pixel the source
        // stays as it is.
        d = {s.r * ida + d.r * isa + s.r * d.r, s.g * ida + d.g * isa + s.g * d.g, s.b * ida + d.b * isa + s.b * d.b,
             s.a + d.a * isa};
    } else if constexpr (B == ArtBlend::Screen) {
        d = {s.r + d.r - s.r * d.r, s.g + d.g - s.g * d.g, s.b + d.b - s.b * d.b, s.a + d.a * isa};
    } else if constexpr (B == ArtBlend::Add) {
        // Colours are capped at the new alpha, because a premultiplied channel above its alpha
        // would come out brighter than full when ToImage divides.
        float a = std::min(1.0f, s.a + d.a);
        d = {std::min(a, s.r + d.r), std::min(a, s.g + d.g), std::min(a, s.b + d.b), a};
    } else if constexpr (B == ArtBlend::Atop) {
        // Keeps the canvas alpha, so paint shows only where something was already painted.
        d = {s.r * d.a + d.r * isa, s.g * d.a + d.g * isa, s.b * d.a + d.b * isa, d.a};
    } else {
        // Only the source's alpha counts here: at 0.25, three quarters of the pixel remain.
        d = {d.r * isa, d.g * isa, d.b * isa, d.a * isa};
    }
}

template <ArtBlend B, bool Solid>
void BlendSpan(Premul* row, int y, int x0, int x1, const float* coverage, const PaintSampler& paint) {
    Premul base = Solid ? paint.At(0, 0) : Premul{};
    for (int x = x0; x < x1; ++x) {
        // coverage starts at x0, not at the left edge of the canvas.
        float c = coverage[x - x0];
        if (c <= 1.0f / 1024) continue;
        // Gradients are sampled at the pixel's centre.
        Premul s = Solid ? base : paint.At(x + 0.5f, y + 0.5f);
        BlendPixel<B>(row[x], {s.r * c, s.g * c, s.b * c, s.a * c});
    }
}

template <ArtBlend B>
void BlendSpanOf(Premul* row, int y, int x0, int x1, const float* coverage, const PaintSampler& paint) {
    if (paint.Solid())
        BlendSpan<B, true>(row, y, x0, x1, coverage, paint);
    else
        BlendSpan<B, false>(row, y, x0, x1, coverage, paint);
}

}  // namespace

void Canvas::BlendRow(int y, int x0, int x1, const float* coverage, const PaintSampler& paint, ArtBlend blend) {
    // There are no bounds checks: y must lie on the canvas and x0 to x1 within its width, with x1
    // - x0 coverage values. Only row y is written, so threads may blend different rows of one
    // canvas at the same time.
    Premul* row = &px_[static_cast<size_t>(y) * w_];
    switch (blend) {
        case ArtBlend::Normal:
            BlendSpanOf<ArtBlend::Normal>(row, y, x0, x1, coverage, paint);
            break;
        case ArtBlend::Multiply:
            BlendSpanOf<ArtBlend::Multiply>(row, y, x0, x1, coverage, paint);
            break;
        case ArtBlend::Screen:
            BlendSpanOf<ArtBlend::Screen>(row, y, x0, x1, coverage, paint);
            break;
        case ArtBlend::Add:
            BlendSpanOf<ArtBlend::Add>(row, y, x0, x1, coverage, paint);
            break;
        case ArtBlend::Atop:
            BlendSpanOf<ArtBlend::Atop>(row, y, x0, x1, coverage, paint);
            break;
        case ArtBlend::Erase:
            BlendSpanOf<ArtBlend::Erase>(row, y, x0, x1, coverage, paint);
            break;
    }
}

Bitmap Canvas::ToImage() const {
    Bitmap img(w_, h_);
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    // Anything below this alpha would round to 0 anyway, and skipping it also avoids dividing by
    // zero.
    const float empty = 0.5f / 255.0f;
    for (size_t i = 0; i < px_.size(); ++i) {
        const Premul& p = px_[i];
        if (p.a < empty) continue;
        uint8_t* o = &img.pixels[i * 4];
        float inv = 1.0f / p.a;
        o[0] = byte(p.r * inv);
        o[1] = byte(p.g * inv);
        o[2] = byte(p.b * inv);
        o[3] = byte(p.a);
    }
    // Transparent pixels beside paint take their neighbours' colour (alpha stays 0), so a
    // renderer that filters straight-alpha textures shows no dark fringe at the edges.
    // Only painted neighbours weigh in and a bled pixel keeps alpha 0, so this works in place.
    const size_t stride = static_cast<size_t>(w_) * 4;
    for (int y = 0; y < h_; ++y) {
        uint8_t* row = img.pixels.data() + y * stride;
        const uint8_t* up = y > 0 ? row - stride : nullptr;
        const uint8_t* down = y + 1 < h_ ? row + stride : nullptr;
        for (int x = 0; x < w_; ++x) {
            const int i = x * 4;
            if (row[i + 3] != 0) continue;
            const uint8_t* n[4] = {x > 0 ? row + i - 4 : nullptr, x + 1 < w_ ? row + i + 4 : nullptr,
                                   up ? up + i : nullptr, down ? down + i : nullptr};
            unsigned any = 0;
            for (const uint8_t* q : n) any |= q ? q[3] : 0u;
            // Without a painted neighbour wsum would be 0 and the divisions below would fail.
            if (any == 0) continue;
            unsigned r = 0, g = 0, b = 0, wsum = 0;
            for (const uint8_t* q : n) {
                if (!q || q[3] == 0) continue;
                r += q[0] * q[3];
                g += q[1] * q[3];
                b += q[2] * q[3];
                wsum += q[3];
            }
            // Adding wsum / 2 rounds to nearest. Neighbours with red 200 at alpha 255 and red 100
            // at alpha 85 give (59500 + 170) / 340 = 175.
            row[i] = static_cast<uint8_t>((r + wsum / 2) / wsum);
            row[i + 1] = static_cast<uint8_t>((g + wsum / 2) / wsum);
            row[i + 2] = static_cast<uint8_t>((b + wsum / 2) / wsum);
        }
    }
    return img;
}

}  // namespace pk::art
