#pragma once
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "game/services/RemoteConfigService.hpp"

namespace pk {

// Remote configuration on the desktop. The record comes from an http(s) address when one is
// set, else from a JSON file in the data folder: one object whose keys are the remote keys
// and whose values are texts (other JSON values are taken as their JSON text). Downloads
// run on a worker thread; the file is read inside the call, so that headless runs without
// an address stay the same frame for frame. Activated values are kept in cachePath, so a
// run whose fetch fails still has the values of an earlier one. A download still running
// when the service is destroyed is cancelled, and its callback is not called.
class DesktopRemoteConfig final : public RemoteConfigService {
public:
    DesktopRemoteConfig(std::string filePath, std::string url, std::string cachePath);
    ~DesktopRemoteConfig() override;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void SetDefaults(const Table& defaults) override;
    void FetchAsync(std::function<void(TaskState)> done) override;
    FetchInfo Info() const override;
    bool Activate() override;
    std::string GetValue(const std::string& key) const override;

    // Reads a record text into a table; false with why set when it is not a JSON object.
    static bool ParseRecord(const std::string& text, Table& out, std::string& why);

private:
    void RunFetch(std::function<void(TaskState)> done);
    void LoadCache();
    void SaveCache() const;

    const std::string filePath_, url_, cachePath_;
    mutable std::mutex mutex_;
    Table defaults_, active_;
    std::optional<Table> fetched_;
    FetchInfo info_;
    std::vector<std::thread> workers_;
    // Set when the game quits: a download still running gives up instead of holding the exit.
    std::atomic<bool> quitting_{false};
};

}  // namespace pk
