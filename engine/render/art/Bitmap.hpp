#pragma once
#include <cstdint>
#include <vector>

namespace pk {

// Straight (not premultiplied) alpha, 4 bytes per pixel in R, G, B, A order, rows top to
// bottom: the byte layout SDL calls SDL_PIXELFORMAT_RGBA32.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}
    uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    // 0xRRGGBBAA, handy in tests.
    uint32_t Pixel(int x, int y) const {
        const uint8_t* p = At(x, y);
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    }
};

}  // namespace pk
