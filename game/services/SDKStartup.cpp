/*
 * Brings the services up step by step: dependency check, fetch of the remote configuration, choice
 * of the application record, then adverts. InitRemoteConfig has to run before StartupRoutine,
 * because the routine reads both flags_ and remote_. The service's callbacks do no more than store
 * a number in the shared flags; the routine polls those numbers and does the real work itself.
 * FetchComplete activates fetched data, InitAPI turns it into ApiInfor, and CheckInfoApp decides
 * whether InitAds runs.
 */
#include <algorithm>
#include <atomic>

#include "engine/core/Log.hpp"
#include "game/services/Dialog.hpp"
#include "game/services/SDK.hpp"
#include "game/services/ServiceSettings.hpp"
#include "game/services/ServicesConfig.hpp"

namespace pk {

// Written by the remote configuration's worker threads, read by the start-up routine.
struct SDK::StartupFlags {
    // In both fields -1 means "no answer yet". The waits test for >= 0, so the enumerators stored
    // here must not be negative.
    std::atomic<int> dependency{-1};  // a DependencyStatus once the check has answered
    std::atomic<int> fetchState{-1};  // a TaskState once the fetch has ended
};

void SDK::InitRemoteConfig() {
    remote_ = ServicesConfig::MakeRemoteConfig();
    flags_ = std::make_shared<StartupFlags>();
    // The callback holds a weak pointer so that an answer arriving after flags_ has been released
    // is dropped instead of being written to freed memory.
    std::weak_ptr<StartupFlags> flags = flags_;
    remote_->CheckAndFixDependenciesAsync([flags](RemoteConfigService::DependencyStatus status) {
        if (auto f = flags.lock()) f->dependency = static_cast<int>(status);
    });
}

Routine SDK::StartupRoutine() {
    using Dep = RemoteConfigService::DependencyStatus;
    // A co-routine wait, not a blocking one: the condition is polled until the callback has
    // replaced the -1.
    co_await WaitUntil([this] { return flags_->dependency.load() >= 0; });
    auto status = static_cast<Dep>(flags_->dependency.load());
    if (status != Dep::Available) {
        Log::Error(std::string("Could not resolve all remote configuration dependencies: ") + ToString(status));
        // Completed is raised on failure too, so code waiting for it is not left hanging; Success
        // tells the two outcomes apart. IsRemoteFetchCompleted is not touched on this path, and
        // InitAPI does not run.
        IsRemoteInitCompleted = true;
        IsRemoteInitSuccess = false;
        // Nothing will be fetched, so nothing is waited for: the run goes on without adverts.
        Log::Warning("starting without remote configuration and without adverts");
        IsStartupFinished = true;
        co_return;
    }
    // The built-in record is stored under the same key that InitAPI later asks for. The hook gets
    // the table by reference and may add or change entries, which is why it runs before
    // SetDefaults.
    RemoteConfigService::Table defaults{{GetKey(), AndroidApiInfor.ToJson().dump()}};
    if (auto& hook = ServicesConfig::Startup().onSetDefault) hook(defaults);
    remote_->SetDefaults(defaults);

    ApiDebug("Fetching data...");
    std::weak_ptr<StartupFlags> weak = flags_;
    remote_->FetchAsync([weak](RemoteConfigService::TaskState state) {
        if (auto f = weak.lock()) f->fetchState = static_cast<int>(state);
    });
    // Raised once the fetch has been requested, not once it has ended; IsRemoteFetchCompleted
    // marks the end.
    IsRemoteInitCompleted = true;
    IsRemoteInitSuccess = true;

    co_await WaitUntil([this] { return flags_->fetchState.load() >= 0; });
    FetchComplete(static_cast<RemoteConfigService::TaskState>(flags_->fetchState.load()));
    // FetchComplete has raised this flag by the time it returns, whatever the fetch status was.
    co_await WaitFlag(IsRemoteFetchCompleted);
    if (auto& hook = ServicesConfig::Startup().onFetchCompleted) hook();
    InitAPI();
    // Comes after InitAPI, so whoever sees this flag finds ApiInfor chosen and the advert set-up
    // either started or declined.
    IsStartupFinished = true;
}

// The task state picks a log line and nothing more. Whether data is activated depends on
// lastFetchStatus from Info(), so a task that ended normally with a Failure status activates
// nothing.
void SDK::FetchComplete(RemoteConfigService::TaskState state) {
    using T = RemoteConfigService::TaskState;
    using S = RemoteConfigService::FetchStatus;
    using R = RemoteConfigService::FailureReason;
    if (state == T::Canceled)
        ApiDebug("Fetch canceled.");
    else if (state == T::Faulted)
        ApiDebug("Fetch encountered an error.");
    else
        ApiDebug("Fetch completed successfully!");

    RemoteConfigService::FetchInfo info = remote_->Info();
    if (!info.detail.empty()) {
        if (info.lastFetchStatus == S::Success)
            Log::Info("remote configuration: " + info.detail);
        else
            Log::Warning("remote configuration: " + info.detail);
    }
    switch (info.lastFetchStatus) {
        case S::Success:
            remote_->Activate();
            ApiDebug("Remote data loaded and ready (last fetch time " + info.fetchTime + ").");
            break;
        case S::Failure:
            if (info.lastFetchFailureReason == R::Throttled)
                ApiDebug("Fetch throttled until " + info.throttledEndTime);
            else if (info.lastFetchFailureReason == R::Error)
                ApiDebug("Fetch failed for unknown reason");
            else
                ApiDebug("Fetch failed: the request was invalid");
            break;
        case S::Pending:
            ApiDebug("Latest Fetch call still pending.");
            break;
    }
    // Raised for failed and pending fetches as well, so that start-up goes on without new data. It
    // follows the switch because Activate must come before InitAPI reads the value.
    IsRemoteFetchCompleted = true;
}

void SDK::InitAPI() {
    const std::string key = GetKey();
    std::string value = remote_ ? remote_->GetValue(key) : std::string();
    // Carriage returns go before the emptiness test: a value of a single "\r" counts as empty, and
    // "{\r\n}" reaches the parser as "{\n}".
    value.erase(std::remove(value.begin(), value.end(), '\r'), value.end());
    ApiDebug(key + " " + value);
    if (value.empty()) {
        Log::Warning("remote configuration has no value for " + key + "; the built-in record stays in force");
        ApiInfor = AndroidApiInfor;
    } else {
        std::vector<std::string> problems;
        pk::ApiInfor read;
        auto result = pk::ApiInfor::Parse(value, AndroidApiInfor, read, problems);
        for (const auto& p : problems) Log::Warning("remote record " + key + ": " + p);
        if (result == pk::ApiInfor::ParseResult::Rejected)
            Log::Warning("remote record " + key + " refused; the built-in record stays in force");
        ApiInfor = read;
    }
    // ApiDebug obeys the record from here on; the lines logged earlier in start-up followed the
    // previous setting.
    SetDebugEnabled(ApiInfor.IsEnableDebug);
    if (CheckInfoApp()) InitAds();
}

// Returns false just for a foreign bundle id, which stops the adverts. An older version merely
// offers an update: with androidVersionCode 5 and a record of 7 the dialog opens and the result is
// still true, while 7 against 7 opens nothing.
bool SDK::CheckInfoApp() {
    const std::string& appId = ServiceSettings::Current().applicationId;
    // The dialog's buttons may be pressed long after this method returned, so the callbacks keep a
    // Ref and test it at that moment instead of capturing this.
    Ref<SDK> self(this);
    if (ApiInfor.BundleId != appId) {
        Log::Warning("the remote record is for \"" + ApiInfor.BundleId + "\", this is \"" + appId +
                     "\": no adverts this run");
        // GotoGame builds its page from the record's BundleId, so the button leads to the
        // application the record names, not to the running one.
        Dialog::Instance()->OpenDialog(
            "OUT OF DATE", "This version of game is not support. Please download new version", "DOWNLOAD", [self] {
                if (SDK* s = self.Get()) s->GotoGame();
            });
        return false;
    }
    if (androidVersionCode < ApiInfor.versionCode) {
        Dialog::Instance()->OpenDialog("UPDATE", ApiInfor.whatNewVersion, "NO", "YES",
                                       [self] {
                                           if (SDK* s = self.Get()) s->GotoGame();
                                       },
                                       {});
    }
    return true;
}

void SDK::InitAds() {
    // Needs ApiInfor to be settled, since the mediation is initialised from it; InitAPI calls this
    // last for that reason.
    Ads = std::make_unique<AdMediationManager>(ServicesConfig::MakeMediation());
    Ads->InitMediation(ApiInfor);
}

}  // namespace pk
