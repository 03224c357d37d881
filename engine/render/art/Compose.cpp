/*
 * Draws one bitmap onto another, either through an affine placement or as a box whose borders keep
 * their size while the middle stretches. Both ways walk the destination pixels and map each centre
 * back to a source point, so enlarging leaves no holes. Bilinear reads the source there as a
 * premultiplied colour and BlendOver lays it over the straight-alpha destination. Clear overwrites
 * pixels without blending.
 */
#include "engine/render/art/Compose.hpp"

#include <algorithm>
#include <cmath>

namespace pk {

namespace {

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

struct Px {
    float r, g, b, a;  // premultiplied, 0..1
};

// Points outside the image read as transparent, so Bilinear fades out at the border and needs no
// range checks of its own.
Px Fetch(const Bitmap& img, int x, int y) {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return {0, 0, 0, 0};
    const uint8_t* p = img.At(x, y);
    float a = p[3] / 255.0f;
    return {p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a};
}

// Premultiplied so that transparent neighbours do not darken the edge.
Px Bilinear(const Bitmap& img, float u, float v) {
    // Pixel centres lie at half coordinates: u = 0.5 hits pixel 0 exactly, and u = 1 mixes pixels
    // 0 and 1 equally. floor is needed because a plain cast would turn -0.3 into 0 instead of -1.
    float fx = u - 0.5f, fy = v - 0.5f;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    Px a = Fetch(img, x0, y0), b = Fetch(img, x0 + 1, y0), c = Fetch(img, x0, y0 + 1), d = Fetch(img, x0 + 1, y0 + 1);
    auto mix = [](Px p, Px q, float t) {
        return Px{p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    };
    return mix(mix(a, b, tx), mix(c, d, tx), ty);
}

// Straight-alpha destination pixel, premultiplied source.
void BlendOver(uint8_t* o, Px p, float opacity) {
    float sa = p.a * opacity;
    // Returning here also guarantees that outA, the divisor below, is above zero.
    if (sa <= 0) return;
    float da = o[3] / 255.0f;
    float outA = sa + da * (1 - sa);
    // The source colour already carries its own alpha, so it is scaled by opacity alone, while the
    // destination must first be multiplied by da. Half-transparent red over opaque blue gives 0.5
    // red and 0.5 blue, stored as 128 each.
    auto chan = [&](float sc, uint8_t dc) { return (sc * opacity + dc / 255.0f * da * (1 - sa)) / outA; };
    o[0] = Byte(chan(p.r, o[0]));
    o[1] = Byte(chan(p.g, o[1]));
    o[2] = Byte(chan(p.b, o[2]));
    o[3] = Byte(outA);
}

}  // namespace

void Compose(Bitmap& dst, const Bitmap& src, const Affine& m, float opacity) {
    if (src.width <= 0 || src.height <= 0) return;
    Affine inv = m.Inverse();
    // A turned image still fits in the bounding box of its four corners. That box, clipped to dst,
    // limits the loops and keeps dst.At in range.
    Vec2 corners[4] = {m.Apply({0, 0}), m.Apply({float(src.width), 0}), m.Apply({0, float(src.height)}),
                       m.Apply({float(src.width), float(src.height)})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (Vec2 c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    int x0 = std::max(0, static_cast<int>(std::floor(minX))),
        x1 = std::min(dst.width, static_cast<int>(std::ceil(maxX)));
    int y0 = std::max(0, static_cast<int>(std::floor(minY))),
        y1 = std::min(dst.height, static_cast<int>(std::ceil(maxY)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Vec2 s = inv.Apply({x + 0.5f, y + 0.5f});
            // Beyond one pixel outside the source Bilinear would return only transparency, so the
            // corners of a turned image's box are skipped early.
            if (s.x < -1 || s.y < -1 || s.x > src.width + 1 || s.y > src.height + 1) continue;
            Px p = Bilinear(src, s.x, s.y);
            BlendOver(dst.At(x, y), p, opacity);
        }
    }
}

void ComposeSliced(Bitmap& dst, const Bitmap& src, const int slice[4], float x, float y, float w, float h,
                   float opacity) {
    if (src.width <= 0 || src.height <= 0 || w <= 0 || h <= 0) return;
    // Source and destination cuts along each axis: border, stretched middle, border.
    const float sx[4] = {0, float(slice[0]), float(src.width - slice[2]), float(src.width)};
    const float sy[4] = {0, float(slice[1]), float(src.height - slice[3]), float(src.height)};
    // Borders shrink together when the box is smaller than both of them.
    float kx = std::min(1.0f, w / std::max(1.0f, float(slice[0] + slice[2])));
    // With top and bottom borders of 30 and a box 40 high, ky is 40 / 60, so each border shrinks
    // to 20 and the middle vanishes. The inner max avoids dividing by zero when there are no
    // borders.
    float ky = std::min(1.0f, h / std::max(1.0f, float(slice[1] + slice[3])));
    const float dx[4] = {x, x + slice[0] * kx, x + w - slice[2] * kx, x + w};
    const float dy[4] = {y, y + slice[1] * ky, y + h - slice[3] * ky, y + h};
    auto map = [](const float* d, const float* s, float p) {
        // Picks the piece that holds p and scales within it. For a source 100 wide with borders of
        // 20, drawn 200 wide at x = 0, p = 100 falls in the middle and maps to 20 + 80 * 60 / 160
        // = 50. An empty piece returns its start and avoids a division by zero.
        int i = p < d[1] ? 0 : p < d[2] ? 1 : 2;
        float span = d[i + 1] - d[i];
        return span > 0 ? s[i] + (p - d[i]) * (s[i + 1] - s[i]) / span : s[i];
    };
    int x0 = std::max(0, static_cast<int>(std::floor(x))), x1 = std::min(dst.width, static_cast<int>(std::ceil(x + w)));
    int y0 = std::max(0, static_cast<int>(std::floor(y))),
        y1 = std::min(dst.height, static_cast<int>(std::ceil(y + h)));
    for (int py = y0; py < y1; ++py) {
        // Sample inside the source, clamped, so the pieces meet without seams.
        float v = std::clamp(map(dy, sy, py + 0.5f), 0.5f, src.height - 0.5f);
        for (int px = x0; px < x1; ++px) {
            // Staying half a pixel inside keeps Bilinear from mixing in the transparency outside
            // the source, so the box has solid edges where the image does.
            float u = std::clamp(map(dx, sx, px + 0.5f), 0.5f, src.width - 0.5f);
            BlendOver(dst.At(px, py), Bilinear(src, u, v), opacity);
        }
    }
}

void Clear(Bitmap& img, Color color) {
    uint8_t c[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    for (size_t i = 0; i + 3 < img.pixels.size(); i += 4) std::copy(c, c + 4, &img.pixels[i]);
}

}  // namespace pk
