#pragma once
#include <SDL2/SDL_pixels.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// Pixel loops of the software compositor: premultiplied 32-bit pixels, alpha in the top byte,
// opaque destinations.
namespace pk::spans {

// One texture in the target's channel order, premultiplied.
struct TexelPage {
    std::vector<uint32_t> texels;
    int w = 0, h = 0;
    uint64_t version = 0;
    bool ready = false;
};

// Where the colour channels sit in a 32-bit target pixel; the top byte is alpha (or unused)
// in both, and is written opaque.
enum class PixelOrder : uint8_t {
    Argb,  // red in bits 16..23 (SDL's ARGB8888 and RGB888)
    Abgr,  // red in bits 0..7 (SDL's ABGR8888 and BGR888)
};

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// x / 255, rounded, for x up to 255 * 255.
inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// The three colour channels of dst scaled by ia / 255, in place (the alpha byte comes back 0).
inline uint32_t Scaled(uint32_t dst, uint32_t ia) {
    uint32_t rb = (dst & 0xFF00FFu) * ia + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    uint32_t g = ((dst >> 8) & 0xFFu) * ia + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xFFu;
    return rb | (g << 8);
}

// A premultiplied source over an opaque destination. Channels never carry: each colour of a
// premultiplied pixel is at most its alpha.
inline void Over(uint32_t& d, uint32_t s) {
    const uint32_t a = s >> 24;
    if (a == 255)
        d = s;
    else if (a != 0)
        d = (s + Scaled(d, 255 - a)) | kOpaque;
}

// A vertex colour as factors on a premultiplied texel, in the target's channel order.
struct Tint {
    uint32_t c16 = 255, c8 = 255, c0 = 255, a = 255;
    bool white() const { return (c16 & c8 & c0 & a) == 255; }
};

inline uint32_t Modulate(uint32_t t, const Tint& m) {
    return Div255((t >> 24) * m.a) << 24 | Div255(((t >> 16) & 0xFFu) * m.c16) << 16 |
           Div255(((t >> 8) & 0xFFu) * m.c8) << 8 | Div255((t & 0xFFu) * m.c0);
}

inline Tint MakeTint(uint32_t r, uint32_t g, uint32_t b, uint32_t a, PixelOrder order) {
    Tint t;
    t.a = a;
    t.c8 = Div255(g * a);
    t.c16 = Div255((order == PixelOrder::Argb ? r : b) * a);
    t.c0 = Div255((order == PixelOrder::Argb ? b : r) * a);
    return t;
}
inline Tint MakeTint(SDL_Color c, PixelOrder order) { return MakeTint(c.r, c.g, c.b, c.a, order); }

struct CopyOp {
    void operator()(uint32_t& d, uint32_t s) const { d = s | kOpaque; }
};
struct OverOp {
    void operator()(uint32_t& d, uint32_t s) const { Over(d, s); }
};
// A texel scaled by f / 255 on all four channels, two at a time.
inline uint32_t Faded(uint32_t t, uint32_t f) {
    uint32_t rb = (t & 0xFF00FFu) * f + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    uint32_t ag = ((t >> 8) & 0xFF00FFu) * f + 0x800080u;
    ag = (ag + ((ag >> 8) & 0xFF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}
// White at partial alpha (fading sprites): every channel takes the same factor.
struct FadeOp {
    uint32_t f;
    void operator()(uint32_t& d, uint32_t s) const {
        if (s != 0) Over(d, Faded(s, f));
    }
};
struct TintOp {
    Tint m;
    bool opaque;
    void operator()(uint32_t& d, uint32_t s) const {
        if (s == 0) return;
        if (opaque)
            d = Modulate(s, m) | kOpaque;
        else
            Over(d, Modulate(s, m));
    }
};

// Texel coordinates in 16.16 fixed point along one span of pixels.
struct SpanUv {
    int64_t u, v, du, dv;
};

constexpr double kFix = 65536.0;

inline int64_t ToFix(double texels) { return static_cast<int64_t>(std::floor(texels * kFix)); }

template <class Op, bool Free, bool Clamp>
void SpanLoop(uint32_t* d, int n, const TexelPage& p, SpanUv s, Op op) {
    const uint32_t* texels = p.texels.data();
    const int64_t maxU = p.w - 1, maxV = p.h - 1;
    if constexpr (!Free) {
        int64_t ty = s.v >> 16;
        if constexpr (Clamp) ty = std::clamp<int64_t>(ty, 0, maxV);
        const uint32_t* row = texels + ty * p.w;
        for (int i = 0; i < n; ++i, s.u += s.du) {
            int64_t tx = s.u >> 16;
            if constexpr (Clamp) tx = std::clamp<int64_t>(tx, 0, maxU);
            op(d[i], row[tx]);
        }
    } else {
        for (int i = 0; i < n; ++i, s.u += s.du, s.v += s.dv) {
            int64_t tx = s.u >> 16, ty = s.v >> 16;
            if constexpr (Clamp) {
                tx = std::clamp<int64_t>(tx, 0, maxU);
                ty = std::clamp<int64_t>(ty, 0, maxV);
            }
            op(d[i], texels[ty * p.w + tx]);
        }
    }
}

template <class Op>
void Span(uint32_t* d, int n, const TexelPage& p, const SpanUv& s, Op op) {
    const int64_t lastU = s.u + s.du * (n - 1), lastV = s.v + s.dv * (n - 1);
    const bool inside = std::min(s.u, lastU) >= 0 && (std::max(s.u, lastU) >> 16) < p.w && std::min(s.v, lastV) >= 0 &&
                        (std::max(s.v, lastV) >> 16) < p.h;
    if (s.dv == 0) {
        if (inside)
            SpanLoop<Op, false, false>(d, n, p, s, op);
        else
            SpanLoop<Op, false, true>(d, n, p, s, op);
    } else {
        if (inside)
            SpanLoop<Op, true, false>(d, n, p, s, op);
        else
            SpanLoop<Op, true, true>(d, n, p, s, op);
    }
}

// One premultiplied colour over a run of pixels.
inline void Solid(uint32_t* d, int n, uint32_t s) {
    const uint32_t a = s >> 24;
    if (a == 255)
        std::fill(d, d + n, s);
    else if (a != 0)
        for (int i = 0; i < n; ++i) d[i] = (s + Scaled(d[i], 255 - a)) | kOpaque;
}

// A textured span drawn with a tint; opaque batches never blend.
inline void TexturedSpan(uint32_t* d, int n, const TexelPage& p, const SpanUv& s, const Tint& m, bool opaque) {
    if (m.white()) {
        if (opaque)
            Span(d, n, p, s, CopyOp{});
        else
            Span(d, n, p, s, OverOp{});
    } else if (m.c16 == m.a && m.c8 == m.a && m.c0 == m.a) {
        Span(d, n, p, s, FadeOp{m.a});
    } else {
        Span(d, n, p, s, TintOp{m, opaque && m.a == 255});
    }
}

inline uint32_t Texel(const TexelPage* p, double u, double v) {
    if (!p) return kWhite;
    int x = std::clamp(static_cast<int>(std::floor(u)), 0, p->w - 1),
        y = std::clamp(static_cast<int>(std::floor(v)), 0, p->h - 1);
    return p->texels[static_cast<size_t>(y) * static_cast<size_t>(p->w) + static_cast<size_t>(x)];
}

inline bool SameColour(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The first pixel whose centre lies at or past edge.
inline int FirstCentre(double edge) { return static_cast<int>(std::ceil(edge - 0.5)); }

}  // namespace pk::spans
