#pragma once
#include <array>
#include <vector>

#include "engine/core/Transform.hpp"
#include "engine/render/art/ArtRecipe.hpp"
#include "engine/render/art/Bitmap.hpp"

namespace pk::art {

struct Premul {
    float r = 0, g = 0, b = 0, a = 0;
};

// What a layer paints at a canvas point: a solid colour or a gradient looked up through the
// inverse of the layer's placement, so gradients turn and scale with their shape.
class PaintSampler {
public:
    PaintSampler(const ArtPaint& paint, const Affine& layerToCanvas, float opacity);
    // A plain colour (outlines).
    PaintSampler(Color color, float opacity);
    Premul At(float x, float y) const;
    bool Solid() const { return kind_ == ArtPaint::Kind::Solid; }

private:
    ArtPaint::Kind kind_ = ArtPaint::Kind::Solid;
    Premul solid_;
    Affine toLayer_;
    float g_[4] = {0, 0, 0, 0};
    float invLen2_ = 0;
    std::array<Premul, 256> lut_{};
};

// A premultiplied float canvas that layers are blended into, then read out as straight RGBA8.
class Canvas {
public:
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h) {}
    int Width() const { return w_; }
    int Height() const { return h_; }
    void BlendRow(int y, int x0, int x1, const float* coverage, const PaintSampler& paint, ArtBlend blend);
    Bitmap ToImage() const;

private:
    int w_, h_;
    std::vector<Premul> px_;
};

}  // namespace pk::art
