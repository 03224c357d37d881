/*
 * Loads the art recipes, picks the icon's sprite and saves its image, returning 0 on success and 2
 * on failure.
 */
#include "app/IconTool.hpp"

#include <cstdio>

#include "engine/render/art/ArtLibrary.hpp"
#include "engine/render/art/ImageIo.hpp"

namespace pk::app {

int IconTool(const std::string& contentDir, const std::string& path) {
    try {
        ArtLibrary art = ArtLibrary::LoadFolder(contentDir + "/art");
        const ArtSprite* icon = art.Find("icon/app");
        if (!icon) {
            std::fprintf(stderr, "pebble-knight: no \"icon/app\" recipe in %s/art\n", contentDir.c_str());
            return 2;
        }
        if (!SavePng(icon->image, path)) return 2;
    } catch (const std::exception& e) {
        // An exception raised while loading or saving ends here as exit code 2 instead of leaving
        // the function.
        std::fprintf(stderr, "pebble-knight: %s\n", e.what());
        return 2;
    }
    std::printf("icon written to %s\n", path.c_str());
    return 0;
}

}  // namespace pk::app
