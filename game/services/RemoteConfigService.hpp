#pragma once
#include <functional>
#include <map>
#include <string>

namespace pk {

// The remote-configuration platform: a dependency check, defaults, an asynchronous fetch
// and activation, values read as text. The two asynchronous calls may report on any
// thread (or inside the call); their callbacks must only store what they are given.
// Nothing here writes to the log from another thread: what is worth saying goes into
// FetchInfo::detail, which the game logs on the main thread.
class RemoteConfigService {
public:
    enum class DependencyStatus {
        Available = 0,
        UnavailableDisabled,
        UnavailableInvalid,
        UnavailableMissing,
        UnavailablePermission,
        UnavailableUpdateRequired,
        UnavailableUpdating,
        UnavailableOther
    };
    enum class TaskState { Completed, Faulted, Canceled };
    enum class FetchStatus { Success = 0, Failure = 1, Pending = 2 };
    enum class FailureReason { Invalid = 0, Throttled = 1, Error = 2 };
    struct FetchInfo {
        FetchStatus lastFetchStatus = FetchStatus::Pending;
        FailureReason lastFetchFailureReason = FailureReason::Invalid;
        std::string throttledEndTime;  // readable time, when throttled
        std::string fetchTime;         // readable time of the last successful fetch
        std::string detail;            // what the platform has to say about the fetch, for the log
    };
    using Table = std::map<std::string, std::string>;

    virtual ~RemoteConfigService() = default;
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetDefaults(const Table& defaults) = 0;
    // Always fetches (a cache expiry of zero).
    virtual void FetchAsync(std::function<void(TaskState)> done) = 0;
    virtual FetchInfo Info() const = 0;
    // Puts the last fetched values in force; false when there was nothing new.
    virtual bool Activate() = 0;
    // The active value, else the default, else "".
    virtual std::string GetValue(const std::string& key) const = 0;
};

const char* ToString(RemoteConfigService::DependencyStatus s);

}  // namespace pk
