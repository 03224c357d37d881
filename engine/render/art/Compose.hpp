#pragma once
#include "engine/core/Transform.hpp"
#include "engine/render/art/Bitmap.hpp"

namespace pk {

// Paints src over dst (straight alpha both), src pixel coordinates mapped into dst pixel
// coordinates by transform, sampled bilinearly. For previews and contact sheets; the game
// draws with the GPU renderer.
void Compose(Bitmap& dst, const Bitmap& src, const Affine& transform, float opacity = 1.0f);

// Paints a 9-sliced src stretched to the box (x, y, w, h) in dst pixels: the corners keep
// their size, the edges stretch along one axis and the centre along both.
// slice = {left, top, right, bottom} in src pixels.
void ComposeSliced(Bitmap& dst, const Bitmap& src, const int slice[4], float x, float y, float w, float h,
                   float opacity = 1.0f);

// Fills the whole image with one colour.
void Clear(Bitmap& img, Color color);

}  // namespace pk
