#pragma once
#include <map>
#include <string>

#include "engine/anim/skeleton/Skeleton.hpp"
#include "engine/render/art/ArtLibrary.hpp"
#include "engine/render/art/Bitmap.hpp"

namespace pk::test {

// Draws skeleton draw lists into images with the art library's sprites: a software
// stand-in for the renderer, for contact sheets and pixel checks.
class RigPreview {
public:
    explicit RigPreview(const ArtLibrary& art) : art_(art) {}

    // Rig units are scaled by pxPerUnit (y up) and the rig origin lands on originPx.
    // Returns false when a sprite is missing from the library.
    bool Draw(Bitmap& dst, Skeleton& skeleton, Vec2 originPx, float pxPerUnit);

private:
    const Bitmap& Tinted(const ArtSprite& sprite, Color c);
    const ArtLibrary& art_;
    std::map<std::string, Bitmap> tinted_;
};

// Box-filters a supersampled image down by an integer factor.
Bitmap Downscale(const Bitmap& src, int factor);

// Share of pixels (0..1) whose colour or coverage differs clearly between two images of one size.
float DifferentShare(const Bitmap& a, const Bitmap& b);

}  // namespace pk::test
