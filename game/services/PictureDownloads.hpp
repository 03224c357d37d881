#pragma once
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/render/art/Bitmap.hpp"

namespace pk {

class MainThreadDispatcher;

// Pictures from the web (promotion icons and pictures), fetched and decoded on a worker
// thread of their own and kept as files in a cache folder, so a later run shows them without
// a download. Each result is handed to the main thread through the engine's dispatcher; a
// frame never waits for a download or a decode. The worker writes nothing to the log: what
// went wrong travels in the result. Destroying the downloads drops what is queued, cancels
// the one running (the game's exit never waits for a slow server), and no result arrives
// afterwards.
class PictureDownloads {
public:
    struct Result {
        bool ok = false;
        Bitmap image;
        std::string error;       // why it failed, for the log
        bool fromCache = false;  // read from the cache folder, not downloaded
    };
    using Done = std::function<void(Result)>;  // on the main thread

    static constexpr int kMaxSide = 2048;

    // cacheDir empty: nothing is kept on disk.
    PictureDownloads(std::string cacheDir, MainThreadDispatcher& dispatcher);
    ~PictureDownloads();
    PictureDownloads(const PictureDownloads&) = delete;
    PictureDownloads& operator=(const PictureDownloads&) = delete;

    // key names the picture (a package id); url is an http(s) address. The cache file is
    // tied to both, so a new address for the same key is downloaded again.
    void Fetch(const std::string& key, const std::string& url, int maxSide, Done done);
    // The file a picture is cached in ("" without a cache folder).
    std::string CachePath(const std::string& key, const std::string& url) const;
    // Requests not yet handed back.
    int pending() const;

private:
    struct Shared;
    std::string cacheDir_;
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
};

}  // namespace pk
