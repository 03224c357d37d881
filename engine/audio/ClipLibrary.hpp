#pragma once
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/Recipe.hpp"

namespace pk {

struct AudioLoadReport {
    int clips = 0;
    std::vector<std::string> errors;  // "file: key: problem", one per bad file
    bool Ok() const { return errors.empty(); }
};

// Every clip by name: its recipe, and its samples once rendered. Rendering everything takes
// a few hundred milliseconds (mostly music), so it runs on one worker thread that only hands
// finished buffers back and start-up never waits for it: effects first, then music, with a
// track that is asked for moved to the front. Used from the main thread.
class ClipLibrary {
public:
    ClipLibrary() = default;
    ~ClipLibrary();
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    // Reads every *.json below `dir`. A bad file is reported and skipped; the rest still load.
    AudioLoadReport LoadDirectory(const std::filesystem::path& dir);
    // Adds or replaces a clip.
    void Add(ClipRecipe recipe);

    bool Has(std::string_view name) const;
    // Name and length; no samples.
    ClipData Info(std::string_view name) const;
    std::vector<std::string> Names() const;

    // Queues every clip not yet rendered for the worker.
    void RenderAll();
    // The samples if they are ready, else null.
    std::shared_ptr<const PcmBuffer> Ready(std::string_view name) const;
    // The samples, rendering them here or waiting for the worker if need be.
    std::shared_ptr<const PcmBuffer> Wait(std::string_view name);
    // Moves a queued clip to the front of the worker's queue.
    void Prefer(std::string_view name);

private:
    struct Entry {
        ClipRecipe recipe;
        double seconds = 0;
        std::shared_ptr<const PcmBuffer> pcm;
        bool queued = false, rendering = false;
    };
    void StopWorker();
    void WorkerLoop(std::stop_token stop);
    Entry* Find(std::string_view name) const;

    std::map<std::string, std::unique_ptr<Entry>, std::less<>> entries_;
    mutable std::mutex mutex_;  // guards the queue and every entry's pcm and flags
    std::condition_variable done_;
    std::deque<Entry*> queue_;
    std::jthread worker_;
};

}  // namespace pk
