/*
 * Picks the folders a run uses, one for content to read and one for saved data; a path given by
 * the caller wins in both cases.
 */
#include "app/Paths.hpp"

#include <SDL.h>

#include <filesystem>

#include "BuildPaths.hpp"

namespace pk::app {

namespace fs = std::filesystem;

std::string FindContentDir(const std::string& override, const char* argv0) {
    if (!override.empty()) return override;
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    if (!ec) {
        // With the binary at /usr/bin/pebble-knight, the folder tried is
        // /usr/share/pebble-knight/content, and build.json must be in it for it to count.
        fs::path installed = exe.parent_path().parent_path() / "share" / "pebble-knight" / "content";
        if (fs::exists(installed / "build.json")) return installed.string();
    }
    return PK_CONTENT_DIR;
}

std::string ResolveDataDir(const std::string& override, std::string& error) {
    std::string dir = override;
    if (dir.empty()) {
        char* pref = SDL_GetPrefPath("OrrinLabs", "PebbleKnight");
        if (!pref) {
            error = std::string("no per-user data folder: ") + SDL_GetError();
            return "";
        }
        dir = pref;
        // SDL allocated this string; dir holds its own copy by now.
        SDL_free(pref);
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir)) {
        error = "cannot use data folder \"" + dir + "\"" + (ec ? ": " + ec.message() : "");
        return "";
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

}  // namespace pk::app
