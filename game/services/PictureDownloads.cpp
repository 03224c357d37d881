/*
 * Fetch queues a job, and a single worker thread, started by the first valid request, takes the
 * jobs in order. For each one it tries the cache file, then the network, and posts the result to
 * the main thread's dispatcher. Queue, stop flag and dispatcher pointer sit in Shared, which the
 * worker co-owns; its mutex covers the hand-over between the threads, while downloads and decodes
 * run outside it.
 */
#include "game/services/PictureDownloads.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>

#include "engine/core/Dispatcher.hpp"
#include "engine/core/ReplaceFile.hpp"
#include "engine/render/art/ImageIo.hpp"
#include "game/services/ServicesConfig.hpp"
#include "game/services/UrlSafety.hpp"

namespace pk {

namespace {
struct Job {
    std::string url, file;
    int maxSide = 0;
    PictureDownloads::Done done;
};

// FNV-1a is fixed by its two constants, so a name computed in one run is found again in the next;
// std::hash promises no such thing. Changing it would orphan the files already cached.
uint64_t Fnv1a(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return static_cast<bool>(in) || in.eof();
}

// Written beside the file and renamed over it once complete: a reader never sees half a picture.
bool WriteFile(const std::string& path, const std::string& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return ReplaceFile(path, bytes, nullptr);
}
}  // namespace

struct PictureDownloads::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    MainThreadDispatcher* dispatcher = nullptr;  // null once the owner is gone
    // Set when the owner goes (the game quits): a download running then gives up at once
    // instead of holding the exit.
    std::atomic<bool> stopping{false};
    int pending = 0;  // main thread only

    void Run();
    Result Get(const Job& job);
};

PictureDownloads::Result PictureDownloads::Shared::Get(const Job& job) {
    Result r;
    std::string bytes;
    if (!job.file.empty() && ReadFile(job.file, bytes)) {
        if (IsCompletePng(bytes) && DecodePng(bytes, job.maxSide, r.image, r.error)) {
            r.ok = r.fromCache = true;
            return r;
        }
        // A damaged cache file is fetched again.
        std::error_code ec;
        std::filesystem::remove(job.file, ec);
    }
    // Passing the stop flag lets the destructor cut a running download short.
    HttpResult h = ServicesConfig::HttpGet(job.url, stopping);
    if (!h.ok) {
        r.error = h.error.empty() ? "the download failed" : h.error;
        return r;
    }
    if (!DecodePng(h.body, job.maxSide, r.image, r.error)) return r;
    // Stored only after a successful decode, so an undecodable answer never enters the cache. The
    // downloaded bytes are kept, not the decoded image, so a later request can use another
    // maxSide. A failed write costs only a new download.
    if (!job.file.empty()) WriteFile(job.file, h.body);
    r.ok = true;
    return r;
}

void PictureDownloads::Shared::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            // Checked before the queue, so stopping wins over jobs still waiting.
            if (stopping) return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        Result r = Get(job);
        // The lock is held through Enqueue so that the destructor cannot clear the dispatcher
        // between the check and the call.
        std::lock_guard lock(mutex);
        if (!dispatcher) return;
        dispatcher->Enqueue([done = std::move(job.done), r = std::move(r)]() mutable { done(std::move(r)); });
    }
}

PictureDownloads::PictureDownloads(std::string cacheDir, MainThreadDispatcher& dispatcher)
    : cacheDir_(std::move(cacheDir)), shared_(std::make_shared<Shared>()) {
    shared_->dispatcher = &dispatcher;
}

PictureDownloads::~PictureDownloads() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
        shared_->dispatcher = nullptr;
        shared_->jobs.clear();
    }
    // The lock is released before the join, since the worker needs the mutex to wake up and
    // finish; joining while holding it would deadlock.
    shared_->wake.notify_all();
    if (worker_.joinable()) worker_.join();
}

std::string PictureDownloads::CachePath(const std::string& key, const std::string& url) const {
    if (cacheDir_.empty()) return "";
    // The key is reduced to file-name characters; the address's hash keeps keys apart.
    std::string name;
    for (char c : key.substr(0, 100))
        name.push_back(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-' ? c : '_');
    // An empty key becomes "_" and ".x" becomes "_.x", so the name never starts with a dot.
    if (name.empty() || name[0] == '.') name.insert(name.begin(), '_');
    char hash[17];
    // The hash takes the whole key, so keys that differ only past 100 characters or in replaced
    // ones ("a/b" and "a:b" both give "a_b") still get separate files. 16 hex digits and the
    // terminator fill the 17 bytes.
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv1a(key + "\n" + url)));
    return cacheDir_ + "/" + name + "-" + hash + ".png";
}

void PictureDownloads::Fetch(const std::string& key, const std::string& url, int maxSide, Done done) {
    MainThreadDispatcher* dispatcher = shared_->dispatcher;
    if (!UrlSafety::IsWebAddress(url)) {
        Result r;
        r.error = "not an http(s) address: \"" + url + "\"";
        // Still handed over on the next frame, like every other answer.
        dispatcher->Enqueue([done = std::move(done), r = std::move(r)]() mutable { done(std::move(r)); });
        return;
    }
    ++shared_->pending;
    // The callback is stored in Shared's own queue, so a strong pointer here would make Shared
    // keep itself alive.
    std::weak_ptr<Shared> weak = shared_;
    Done counted = [weak, done = std::move(done)](Result r) {
        // Counted down before done runs, so a callback that asks pending() no longer sees its own
        // request.
        if (auto s = weak.lock()) --s->pending;
        done(std::move(r));
    };
    {
        std::lock_guard lock(shared_->mutex);
        // With kMaxSide at 2048, a maxSide of 512 stays 512, 5000 becomes 2048, and zero or less
        // also means 2048.
        shared_->jobs.push_back(
            {url, CachePath(key, url), maxSide > 0 ? std::min(maxSide, kMaxSide) : kMaxSide, std::move(counted)});
    }
    if (!worker_.joinable()) worker_ = std::thread([s = shared_] { s->Run(); });
    shared_->wake.notify_one();
}

int PictureDownloads::pending() const { return shared_->pending; }

}  // namespace pk
