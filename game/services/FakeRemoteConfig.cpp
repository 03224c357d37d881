/*
 * Plays back scripted answers in three steps: a fetch copies fetchInfo into info_ and notes
 * whether it succeeded, Activate copies remoteValues into active_, and GetValue looks in active_
 * before defaults. remoteValues is read at activation and not at the fetch, so a change made
 * between the two is still picked up.
 */
#include "game/services/FakeRemoteConfig.hpp"

#include <utility>

namespace pk {

void FakeRemoteConfig::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    pendingCheck_ = std::move(done);
    if (answerAtOnce) CompleteDependencyCheck();
}

void FakeRemoteConfig::FetchAsync(std::function<void(TaskState)> done) {
    ++fetchCount;
    info_.lastFetchStatus = FetchStatus::Pending;
    pendingFetch_ = std::move(done);
    if (answerAtOnce) CompleteFetch();
}

void FakeRemoteConfig::CompleteDependencyCheck() {
    if (auto cb = std::exchange(pendingCheck_, {})) cb(dependencyStatus);
}

void FakeRemoteConfig::CompleteFetch() {
    // Emptied before the call, so the callback can start another fetch without its new callback
    // being wiped afterwards.
    auto cb = std::exchange(pendingFetch_, {});
    if (!cb) return;
    info_ = fetchInfo;
    fetched_ = fetchInfo.lastFetchStatus == FetchStatus::Success;
    cb(fetchState);
}

bool FakeRemoteConfig::Activate() {
    ++activateCount;
    if (!fetched_) return false;
    active_ = remoteValues;
    fetched_ = false;
    return true;
}

std::string FakeRemoteConfig::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults.find(key); it != defaults.end()) return it->second;
    return "";
}

}  // namespace pk
