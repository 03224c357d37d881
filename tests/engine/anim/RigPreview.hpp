#pragma once
#include <map>
#include <string>

#include "engine/anim/skeleton/Skeleton.hpp"
#include "engine/render/art/ArtLibrary.hpp"
#include "engine/render/art/Image.hpp"

namespace pk::test {

// Draws skeleton draw lists into images with the art library's sprites: a software
// stand-in for the renderer, for contact sheets and pixel checks.
class RigPreview {
public:
    explicit RigPreview(const ArtLibrary& art) : art_(art) {}

    // Rig units are scaled by pxPerUnit (y up) and the rig origin lands on originPx.
    // Returns false when a sprite is missing from the library.
    bool Draw(Image& dst, Skeleton& skeleton, Vec2 originPx, float pxPerUnit);

private:
    const Image& Tinted(const ArtSprite& sprite, Color c);
    const ArtLibrary& art_;
    std::map<std::string, Image> tinted_;
};

// Box-filters a supersampled image down by an integer factor.
Image Downscale(const Image& src, int factor);

// Share of pixels (0..1) whose colour or coverage differs clearly between two images of one size.
float DifferentShare(const Image& a, const Image& b);

}  // namespace pk::test
