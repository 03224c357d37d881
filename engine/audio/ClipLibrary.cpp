/*
 * Loads clip recipes and turns them into samples, either on one worker thread or on the calling
 * thread when a clip is needed at once. RenderAll fills a queue that the worker empties from the
 * front; Prefer reorders it and Wait takes a clip out to render it itself. The queued and
 * rendering flags, changed under the mutex, keep two threads from rendering the same entry. The
 * map itself is read without the lock, so it may change only while the worker is stopped.
 */
#include "engine/audio/ClipLibrary.hpp"

#include <algorithm>

#include "engine/audio/RecipeParser.hpp"
#include "engine/audio/Synth.hpp"

namespace pk {

ClipLibrary::~ClipLibrary() { StopWorker(); }

// Also empties the queue, so clips left unrendered stay that way until RenderAll or Wait is
// called. The join comes before the lock because the worker needs the mutex to finish its last
// clip.
void ClipLibrary::StopWorker() {
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
    std::lock_guard lock(mutex_);
    for (Entry* e : queue_) e->queued = false;
    queue_.clear();
}

AudioLoadReport ClipLibrary::LoadDirectory(const std::filesystem::path& dir) {
    AudioLoadReport report;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        report.errors.push_back(dir.string() + ": no such folder");
        return report;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& item : std::filesystem::recursive_directory_iterator(dir, ec))
        if (item.is_regular_file() && item.path().extension() == ".json") files.push_back(item.path());
    // Directory order is unspecified; sorting makes the same file win each time when two define
    // one clip.
    std::sort(files.begin(), files.end());
    std::map<std::string, std::string> seen;  // name -> file, to catch two files for one clip
    for (const auto& file : files) {
        try {
            ClipRecipe recipe = LoadClipRecipe(file);
            // Only names from this load are compared, so loading a folder again replaces its clips
            // instead of reporting duplicates.
            auto [it, fresh] = seen.emplace(recipe.name, file.string());
            if (!fresh) {
                report.errors.push_back(file.string() + ": clip '" + recipe.name + "' is already defined by " +
                                        it->second);
                continue;
            }
            Add(std::move(recipe));
            ++report.clips;
        } catch (const AudioRecipeError& e) {
            report.errors.push_back(e.what());
        }
    }
    return report;
}

void ClipLibrary::Add(ClipRecipe recipe) {
    // Replacing an entry destroys the old one, which the worker or the queue might still point to.
    StopWorker();
    auto entry = std::make_unique<Entry>();
    entry->seconds = ClipSeconds(recipe);
    entry->recipe = std::move(recipe);
    // Copied out because the entry that owns the name is moved away on the next line.
    std::string name = entry->recipe.name;
    entries_[name] = std::move(entry);
}

ClipLibrary::Entry* ClipLibrary::Find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second.get();
}

bool ClipLibrary::Has(std::string_view name) const { return Find(name) != nullptr; }

ClipData ClipLibrary::Info(std::string_view name) const {
    Entry* e = Find(name);
    if (!e) return {};
    return ClipData{e->recipe.name, e->seconds, nullptr};
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, e] : entries_) names.push_back(name);
    return names;
}

void ClipLibrary::RenderAll() {
    StopWorker();
    std::lock_guard lock(mutex_);
    // Effects first: they are short, and any of them may be wanted at the first click.
    for (bool music : {false, true}) {
        for (auto& [name, e] : entries_) {
            // Clips that already have samples are skipped, so calling this again only picks up
            // what is missing.
            if (e->recipe.IsMusic() != music || e->pcm) continue;
            e->queued = true;
            queue_.push_back(e.get());
        }
    }
    if (!queue_.empty()) worker_ = std::jthread([this](std::stop_token stop) { WorkerLoop(stop); });
}

void ClipLibrary::WorkerLoop(std::stop_token stop) {
    while (!stop.stop_requested()) {
        Entry* e = nullptr;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) return;
            e = queue_.front();
            queue_.pop_front();
            e->queued = false;
            e->rendering = true;
        }
        // Rendering runs without the lock, so Ready and Prefer on the main thread do not stall
        // behind a long track. The recipe can be read here because entries are not replaced while
        // the worker runs.
        auto pcm = std::make_shared<PcmBuffer>(RenderClip(e->recipe, [&stop] { return stop.stop_requested(); }));
        {
            std::lock_guard lock(mutex_);
            e->rendering = false;
            // A cancelled render may be incomplete, so its buffer is dropped and the clip counts
            // as not rendered.
            if (!stop.stop_requested()) e->pcm = std::move(pcm);
        }
        done_.notify_all();
    }
}

std::shared_ptr<const PcmBuffer> ClipLibrary::Ready(std::string_view name) const {
    Entry* e = Find(name);
    if (!e) return nullptr;
    std::lock_guard lock(mutex_);
    return e->pcm;
}

std::shared_ptr<const PcmBuffer> ClipLibrary::Wait(std::string_view name) {
    Entry* e = Find(name);
    if (!e) return nullptr;
    std::unique_lock lock(mutex_);
    if (e->pcm) return e->pcm;
    if (e->rendering) {
        // The wait ends when rendering ends, not when samples exist: a cancelled render leaves pcm
        // null, and the code below then renders the clip.
        done_.wait(lock, [e] { return !e->rendering; });
        if (e->pcm) return e->pcm;
    }
    // Not started (or its render was cancelled): do it here rather than wait in line.
    if (e->queued) {
        // Taken out of the queue so that the worker does not render the clip a second time.
        std::erase(queue_, e);
        e->queued = false;
    }
    e->rendering = true;
    lock.unlock();
    auto pcm = std::make_shared<PcmBuffer>(RenderClip(e->recipe));
    lock.lock();
    e->rendering = false;
    e->pcm = std::move(pcm);
    done_.notify_all();
    return e->pcm;
}

void ClipLibrary::Prefer(std::string_view name) {
    Entry* e = Find(name);
    if (!e) return;
    std::lock_guard lock(mutex_);
    // A clip that is already rendered or being rendered has nothing to gain from a better place in
    // the queue.
    if (!e->queued) return;
    std::erase(queue_, e);
    queue_.push_front(e);
}

}  // namespace pk
