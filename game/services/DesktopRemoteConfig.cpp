/*
 * Serves configuration texts by key, with values passing through three tables. FetchAsync puts a
 * parsed record in fetched_, Activate moves it to active_ and writes the cache, and GetValue looks
 * in active_ before defaults_. The constructor fills active_ from the cache, so earlier values
 * serve until a new record is activated. With an address set, the fetch and its callback run on a
 * worker thread, so mutex_ guards the tables and info_. Callbacks are called with the mutex
 * released.
 */
#include "game/services/DesktopRemoteConfig.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/JsonText.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ReplaceFile.hpp"
#include "game/services/ServicesConfig.hpp"
#include "game/services/UrlSafety.hpp"

namespace pk {

namespace {
using json = nlohmann::json;
using Clock = std::chrono::system_clock;

// Formats a time as UTC; the Unix epoch gives "1970-01-01 00:00:00 UTC". gmtime_r fills a local tm
// instead of shared storage, which matters because workers call this.
std::string Readable(Clock::time_point t) {
    std::time_t tt = Clock::to_time_t(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return buf;
}
}  // namespace

DesktopRemoteConfig::DesktopRemoteConfig(std::string filePath, std::string url, std::string cachePath)
    : filePath_(std::move(filePath)), url_(std::move(url)), cachePath_(std::move(cachePath)) {
    // No worker exists yet, so LoadCache can set active_ without the lock.
    LoadCache();
}

DesktopRemoteConfig::~DesktopRemoteConfig() {
    // Set before the joins so that a running download can give up; otherwise the exit would wait
    // for it. The joins are needed because destroying a joinable thread ends the program.
    quitting_ = true;
    for (auto& t : workers_)
        if (t.joinable()) t.join();
}

void DesktopRemoteConfig::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // Nothing to install on the desktop; only an unusable address stops the fetch.
    if (!url_.empty() && !UrlSafety::IsWebAddress(url_)) {
        Log::Error("remote configuration address \"" + url_ + "\" is not an http(s) address");
        done(DependencyStatus::UnavailableInvalid);
        return;
    }
    done(DependencyStatus::Available);
}

void DesktopRemoteConfig::SetDefaults(const Table& defaults) {
    std::lock_guard lock(mutex_);
    defaults_ = defaults;
}

void DesktopRemoteConfig::FetchAsync(std::function<void(TaskState)> done) {
    {
        std::lock_guard lock(mutex_);
        // Set before the fetch starts, or it could overwrite the result of a quick download.
        info_.lastFetchStatus = FetchStatus::Pending;
    }
    // Without an address, done is called before FetchAsync returns.
    if (url_.empty())
        RunFetch(std::move(done));
    else
        workers_.emplace_back([this, done = std::move(done)] { RunFetch(done); });
}

void DesktopRemoteConfig::RunFetch(std::function<void(TaskState)> done) {
    // Records the failure and then reports it. The inner block releases the mutex before done
    // runs, since a callback that called Info would otherwise deadlock on it.
    auto fail = [&](FailureReason reason, const std::string& why, std::string throttledUntil = {}) {
        {
            std::lock_guard lock(mutex_);
            info_.lastFetchStatus = FetchStatus::Failure;
            info_.lastFetchFailureReason = reason;
            info_.throttledEndTime = std::move(throttledUntil);
            info_.detail = why + "; the defaults (or earlier values) stay in force";
        }
        done(TaskState::Faulted);
    };

    std::string text, source, note;
    if (!url_.empty()) {
        source = url_;
        HttpResult r = ServicesConfig::HttpGet(url_, quitting_);
        if (quitting_) return;  // nobody is left to tell
        // Tested before r.ok so that a 429 reply is reported as Throttled with an end time, not as
        // a plain Error.
        if (r.status == 429) {
            // A missing or zero wait counts as 60 seconds.
            long wait = r.retryAfterSeconds > 0 ? r.retryAfterSeconds : 60;
            return fail(FailureReason::Throttled, "the server at " + url_ + " asks to wait",
                        Readable(Clock::now() + std::chrono::seconds(wait)));
        }
        if (!r.ok) return fail(FailureReason::Error, "download of " + url_ + " failed: " + r.error);
        text = std::move(r.body);
    } else {
        source = filePath_;
        std::error_code ec;
        if (filePath_.empty() || !std::filesystem::exists(filePath_, ec)) {
            // Nothing published: a successful fetch of no values.
            note = "no record file" + (filePath_.empty() ? std::string() : " at " + filePath_) +
                   "; the defaults are in force";
            // Activating this empty record clears active_, so values cached by earlier runs give
            // way to the defaults.
            text = "{}";
        } else {
            std::ifstream in(filePath_, std::ios::binary);
            std::stringstream ss;
            if (in) ss << in.rdbuf();
            if (!in) return fail(FailureReason::Error, "cannot read " + filePath_);
            text = ss.str();
        }
    }
    // Parsing into a local table leaves fetched_ untouched when the record is refused.
    Table values;
    std::string why;
    if (!ParseRecord(text, values, why))
        return fail(FailureReason::Error, "the record from " + source + " is refused: " + why);
    {
        std::lock_guard lock(mutex_);
        fetched_ = std::move(values);
        info_.lastFetchStatus = FetchStatus::Success;
        info_.fetchTime = Readable(Clock::now());
        info_.detail = note;
    }
    done(TaskState::Completed);
}

RemoteConfigService::FetchInfo DesktopRemoteConfig::Info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

// Returns false when nothing has been fetched since the last activation. The new table replaces
// the old one whole, so a key it lacks falls back to its default.
bool DesktopRemoteConfig::Activate() {
    {
        std::lock_guard lock(mutex_);
        if (!fetched_) return false;
        active_ = std::move(*fetched_);
        // A moved-from optional still holds a value, so without the reset a second call would
        // activate an emptied table.
        fetched_.reset();
    }
    // SaveCache takes the mutex itself, so it must be called after the block above has released
    // it.
    SaveCache();
    return true;
}

std::string DesktopRemoteConfig::GetValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    // A key present with an empty text still wins over its default; a key in neither table gives
    // "".
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return "";
}

void DesktopRemoteConfig::LoadCache() {
    if (cachePath_.empty()) return;
    std::ifstream in(cachePath_, std::ios::binary);
    if (!in) return;
    std::stringstream ss;
    ss << in.rdbuf();
    Table values;
    std::string why;
    // A refused cache leaves active_ empty, so the defaults serve.
    if (!ParseRecord(ss.str(), values, why)) {
        Log::Warning("remote configuration cache " + cachePath_ + " is ignored: " + why);
        return;
    }
    active_ = std::move(values);
}

void DesktopRemoteConfig::SaveCache() const {
    if (cachePath_.empty()) return;
    json j = json::object();
    {
        // Only the copy is made under the lock, so a slow disk does not hold up GetValue.
        std::lock_guard lock(mutex_);
        for (auto& [k, v] : active_) j[k] = v;
    }
    std::string error;
    if (!ReplaceFile(cachePath_, j.dump(-1, ' ', false, json::error_handler_t::replace), &error))
        Log::Warning("remote configuration cache " + cachePath_ + " cannot be written (" + error +
                     "); the one saved before is kept");
}

}  // namespace pk
