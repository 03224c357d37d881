#pragma once
#include <functional>

#include "game/services/RemoteConfigService.hpp"

namespace pk {

// Remote configuration for tests: the dependency status, the fetch outcome and the remote
// values are set by the test. With answerAtOnce the callbacks run inside the calls;
// otherwise they wait for CompleteDependencyCheck() / CompleteFetch().
class FakeRemoteConfig final : public RemoteConfigService {
public:
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    TaskState fetchState = TaskState::Completed;
    FetchInfo fetchInfo{FetchStatus::Success, FailureReason::Invalid, "", "2024-01-01 00:00:00 UTC", ""};
    Table remoteValues;  // what a successful fetch brings
    bool answerAtOnce = true;

    Table defaults;  // as handed over by the game
    int fetchCount = 0;
    int activateCount = 0;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void SetDefaults(const Table& d) override { defaults = d; }
    void FetchAsync(std::function<void(TaskState)> done) override;
    FetchInfo Info() const override { return info_; }
    bool Activate() override;
    std::string GetValue(const std::string& key) const override;

    void CompleteDependencyCheck();
    void CompleteFetch();

private:
    std::function<void(DependencyStatus)> pendingCheck_;
    std::function<void(TaskState)> pendingFetch_;
    FetchInfo info_;
    Table active_;
    bool fetched_ = false;
};

}  // namespace pk
