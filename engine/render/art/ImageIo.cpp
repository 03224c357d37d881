/*
 * Wraps a bitmap's pixels in a temporary SDL surface and has SDL_image encode them to a PNG file,
 * logging a failure and returning false.
 */
#include "engine/render/art/ImageIo.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.hpp"

namespace pk {

bool SavePng(const Bitmap& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0) {
        Log::Error("SavePng " + path + ": the image is empty");
        return false;
    }
    // SDL only reads the pixels here; the surface does not own them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.pixels.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("SavePng " + path + ": " + SDL_GetError());
        return false;
    }
    // The result is kept so that the surface is freed on success and failure alike, before the
    // error is reported.
    int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        Log::Error("SavePng " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace pk
