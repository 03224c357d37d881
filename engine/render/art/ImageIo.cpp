/*
 * Moves pictures between PNG data and bitmaps through SDL_image. Decoding reads the claimed size
 * from the header bytes first, then lets the library decode, converts to RGBA byte order, copies
 * the rows and shrinks the result if needed. The output bitmap is assigned only once all of that
 * has succeeded. Decoding reports failure through a message to the caller, saving through the log.
 */
#include "engine/render/art/ImageIo.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/core/Log.hpp"

namespace pk {

namespace {
constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

// Needs four bytes from at onwards, which the caller checks. The uint8_t casts stop bytes above
// 127 from sign-extending; 00 00 01 2C reads as 300.
uint32_t BigEndian(std::string_view b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint32_t(uint8_t(b[at + 3]));
}

// Averages k x k blocks (premultiplied, so transparent texels lend no colour).
Bitmap Shrink(const Bitmap& in, int k) {
    // Leftover columns and rows that do not fill a block are dropped: width 10 with k = 4 gives 2
    // texels covering 8. A side shorter than k still yields one texel, and the loop bounds clip
    // its block.
    Bitmap out(std::max(1, in.width / k), std::max(1, in.height / k));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            uint64_t r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int yy = y * k; yy < std::min(in.height, (y + 1) * k); ++yy) {
                for (int xx = x * k; xx < std::min(in.width, (x + 1) * k); ++xx) {
                    const uint8_t* p = in.At(xx, yy);
                    r += uint64_t(p[0]) * p[3];
                    g += uint64_t(p[1]) * p[3];
                    b += uint64_t(p[2]) * p[3];
                    a += p[3];
                    ++n;
                }
            }
            uint8_t* o = out.At(x, y);
            // Dividing by the alpha sum undoes the weighting: one opaque red and one clear texel
            // average to full red at alpha 127. A fully clear block has no sum to divide by and
            // becomes zero.
            o[0] = a ? uint8_t(r / a) : 0;
            o[1] = a ? uint8_t(g / a) : 0;
            o[2] = a ? uint8_t(b / a) : 0;
            o[3] = n ? uint8_t(a / n) : 0;
        }
    }
    return out;
}
}  // namespace

bool IsCompletePng(std::string_view bytes) {
    static constexpr std::string_view kEnd("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    // At least 8 signature bytes, a 25-byte header chunk and the 12-byte end chunk. Nothing
    // between them is examined.
    return bytes.size() >= kPngSignature.size() + 25 + kEnd.size() && bytes.substr(0, 8) == kPngSignature &&
           bytes.substr(12, 4) == "IHDR" && bytes.substr(bytes.size() - kEnd.size()) == kEnd;
}

bool DecodePng(std::string_view bytes, int maxSide, Bitmap& out, std::string& why) {
    // 33 bytes cover the signature and header chunk, so the size fields read below are in range.
    if (bytes.size() < 33 || bytes.substr(0, 8) != kPngSignature || bytes.substr(12, 4) != "IHDR") {
        why = "not a PNG picture";
        return false;
    }
    const uint32_t w = BigEndian(bytes, 16), h = BigEndian(bytes, 20);
    // The product is widened before multiplying, because 65536 x 65536 would wrap to 0 in 32 bits.
    if (w == 0 || h == 0 || w > (1u << 16) || h > (1u << 16) || static_cast<long long>(w) * h > kMaxPngPixels) {
        why = "the PNG claims " + std::to_string(w) + "x" + std::to_string(h) + " pixels";
        return false;
    }
    static std::once_flag once;
    // Several threads may decode at once, so the library is initialised under a once flag.
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG); });
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands rw over to the loader, which closes it on failure too.
    SDL_Surface* loaded = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
    if (!loaded) {
        why = std::string("the PNG could not be read: ") + IMG_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        why = std::string("the PNG could not be converted: ") + SDL_GetError();
        return false;
    }
    Bitmap image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be wider than its pixels.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.At(0, y), static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    const int side = std::max(image.width, image.height);
    // The factor is rounded up so the result fits: side 1000 with a limit of 300 gives 4, hence
    // 250. A limit of zero or less means no scaling.
    if (maxSide > 0 && side > maxSide) image = Shrink(image, (side + maxSide - 1) / maxSide);
    out = std::move(image);
    return true;
}

bool SavePng(const Bitmap& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0) {
        Log::Error("SavePng " + path + ": the image is empty");
        return false;
    }
    // SDL only reads the pixels here; the surface does not own them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("SavePng " + path + ": " + SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        Log::Error("SavePng " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace pk
