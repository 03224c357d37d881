/*
 * Renders a posed skeleton into a bitmap on the CPU and offers two image helpers to go with it.
 * Draw updates the bones, walks the draw list in order and composes each sprite, taking tinted
 * copies from a cache that lives as long as the preview. Downscale and DifferentShare work on
 * finished images and share no state with it.
 */
#include "RigPreview.hpp"

#include <cmath>
#include <cstdlib>

#include "engine/render/art/Compose.hpp"

namespace pk::test {

const Bitmap& RigPreview::Tinted(const ArtSprite& sprite, Color c) {
    // Alpha plays no part here; Draw hands it to Compose separately.
    if (c.r >= 1 && c.g >= 1 && c.b >= 1) return sprite.image;
    std::string key = sprite.name + "|" + std::to_string(c.ToRGBA8());
    auto it = tinted_.find(key);
    if (it != tinted_.end()) return it->second;
    Bitmap img = sprite.image;
    for (size_t i = 0; i + 3 < img.pixels.size(); i += 4) {
        img.pixels[i] = static_cast<uint8_t>(img.pixels[i] * c.r);
        img.pixels[i + 1] = static_cast<uint8_t>(img.pixels[i + 1] * c.g);
        img.pixels[i + 2] = static_cast<uint8_t>(img.pixels[i + 2] * c.b);
    }
    // std::map does not move its entries, so references handed out earlier stay valid as tints are
    // added.
    return tinted_.emplace(key, std::move(img)).first->second;
}

bool RigPreview::Draw(Bitmap& dst, Skeleton& skeleton, Vec2 originPx, float pxPerUnit) {
    skeleton.UpdateWorldTransform();
    Affine view{pxPerUnit, 0, 0, -pxPerUnit, originPx.x, originPx.y};
    bool ok = true;
    for (const SkeletonDrawItem& item : skeleton.BuildDrawList()) {
        const ArtSprite* sprite = art_.Find(item.sprite);
        if (!sprite) {
            ok = false;
            continue;
        }
        // For a 40x20 sprite with its pivot at (0.5, 0.5) the offsets below are (-0.2, 0.1), which
        // puts the pivot on (0, 0).
        float w = static_cast<float>(sprite->Width()), h = static_cast<float>(sprite->Height());
        // Sprite pixels (y down) to its unit quad: 100 pixels per unit, pivot at the origin.
        Affine quad{0.01f, 0, 0, -0.01f, -sprite->pivot.x * w * 0.01f, (1 - sprite->pivot.y) * h * 0.01f};
        Compose(dst, Tinted(*sprite, item.color), view * item.transform * quad, item.color.a);
    }
    return ok;
}

Bitmap Downscale(const Bitmap& src, int f) {
    Bitmap out(src.width / f, src.height / f);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int j = 0; j < f; ++j)
                for (int i = 0; i < f; ++i) {
                    const uint8_t* p = src.At(x * f + i, y * f + j);
                    float a = p[3] / 255.0f;
                    // Colour is weighted by alpha so that clear pixels don't darken edges: with f
                    // = 2, one opaque red pixel and three clear ones give full red with alpha 64.
                    for (int k = 0; k < 3; ++k) acc[k] += p[k] * a;
                    acc[3] += a;
                }
            uint8_t* o = out.At(x, y);
            for (int k = 0; k < 3; ++k) o[k] = acc[3] > 0 ? static_cast<uint8_t>(std::lround(acc[k] / acc[3])) : 0;
            o[3] = static_cast<uint8_t>(std::lround(acc[3] / (f * f) * 255));
        }
    return out;
}

float DifferentShare(const Bitmap& a, const Bitmap& b) {
    size_t differ = 0, n = static_cast<size_t>(a.width) * a.height;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* p = &a.pixels[i * 4];
        const uint8_t* q = &b.pixels[i * 4];
        int d = 0;
        for (int k = 0; k < 4; ++k) d = std::max(d, std::abs(int(p[k]) - int(q[k])));
        // A pixel counts once, by its largest channel difference: 48 still passes as equal, 49
        // differs.
        if (d > 48) ++differ;
    }
    return n ? static_cast<float>(differ) / static_cast<float>(n) : 0;
}

}  // namespace pk::test
