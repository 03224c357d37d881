#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/core/SceneSingleton.hpp"
#include "game/services/AdMediationManager.hpp"
#include "game/services/ApiInfor.hpp"
#include "game/services/RemoteConfigService.hpp"

namespace pk {

class Button;

// The services singleton: one per run, it survives scene loads. At start it fetches the
// remote configuration, reads the application record, checks it and then sets up adverts;
// play does not wait for it. Every screen reaches adverts, store links and the debug log
// through it.
class SDK : public SceneSingleton<SDK> {
public:
    // Made by the logo scene; a run started in a level makes it at first use.
    static constexpr bool kRunWide = true;

    // Scene objects; when the scene leaves them empty, plain ones are made at run time.
    Ref<GameObject> loadingObj;
    Ref<GameObject> requestInterObj;
    Ref<Button> requestInterObj_ShowBtn;
    Ref<Button> requestInterObj_CloseBtn;

    // From the settings (content/settings.json, <data-dir>/settings.json).
    std::string Prefix;
    int androidVersionCode = 0;
    pk::ApiInfor AndroidApiInfor;
    std::string AndroidSheetId;
    std::string AndroidGridId = "2018872717";
    int rowIndex = 1;

    // The record in force: the built-in one until the remote one is read.
    pk::ApiInfor ApiInfor;
    bool IsRemoteInitCompleted = false;
    bool IsRemoteInitSuccess = false;
    bool IsRemoteFetchCompleted = false;
    // Set when the start-up has run its course (with or without adverts).
    bool IsStartupFinished = false;

    int showInterCount = 0;
    std::function<void(bool)> onRewardSuccess;
    std::unique_ptr<AdMediationManager> Ads;

    ~SDK() override;
    void OnAwake() override;
    void Start() override;
    void Update() override;

    // Adverts (see docs/services.md for the outcome contract).
    void ShowReward(std::function<void(bool)> callback);
    void CallbackRewardVideo(bool Success);
    bool IsRewardLoaded();
    void ShowFull(std::function<void()> onClosed);
    void ShowBanner();
    void HideBanner();
    void ShowLoading(std::function<void()> onClosed);
    void RequestShowInter(std::function<void()> closedCallBack, std::function<void()> confirmCallBack);
    bool HasTurnOffInternet();
    // Audio is deliberately not muted during adverts; the request is only noted in the debug log.
    void MuteAudio(bool mute);
    // What the request panel's buttons do (also reachable when the panel is drawn elsewhere).
    void OnRequestInterShow();
    void OnRequestInterClose();

    // Remote configuration and start-up.
    void InitRemoteConfig();
    std::string GetKey() const { return Prefix + "apiInfor" + "_android"; }
    void InitAPI();
    bool CheckInfoApp();
    void InitAds();
    RemoteConfigService* remoteConfig() const { return remote_.get(); }

    // Store links and the device.
    void GotoStore();
    void GotoGame();
    static bool IsAppInstalled(const std::string& bundleID);
    static void DeleteAllPlayerPref();
    static bool IsAndroid();
    static bool IsIOS();
    // The developer page for a store link ("" when there is nothing to open).
    static std::string DeveloperPageFor(const std::string& storeLink, const std::string& storeWeb);
    // The app page for a bundle id or a full app-page address ("" when there is nothing).
    static std::string AppPageFor(const std::string& bundleId, const std::string& storeWeb);

    // The debug log: "Tag Talvor log {0}", on or off by the record's IsEnableDebug.
    static void ApiDebug(const std::string& content);
    static void SetDebugEnabled(bool on);
    static bool IsDebugEnabled();

    // Spreadsheet of advert ids: downloads on a worker thread, splits on the main thread.
    using Rows = std::vector<std::vector<std::string>>;
    void GetTable(const std::string& id, const std::string& gridId, std::function<void(Rows)> callback);
    // Fills AppName, the three advert ids and BundleId of *apiInfor from row rowIndex.
    void LoadAdsIDFromGoogleSheet(std::shared_ptr<pk::ApiInfor> apiInfor, bool isAnroid);
    // Applies one downloaded table; false (with an error line) when the row is missing or short.
    bool ApplySheetRow(const Rows& rows, pk::ApiInfor& apiInfor) const;
    // Spreadsheet downloads not yet handed to their callback.
    int pendingDownloads() const { return pendingDownloads_; }

private:
    struct StartupFlags;
    struct TableDownload;
    Routine StartupRoutine();
    Routine LoadingRoutine(std::function<void()> onClosed);
    Routine TableRoutine(std::shared_ptr<TableDownload> download, std::function<void(Rows)> callback);
    void FetchComplete(RemoteConfigService::TaskState state);
    void SetLoading(bool on);
    void EnsureOverlays();
    void LoadSettings();

    std::unique_ptr<RemoteConfigService> remote_;
    std::shared_ptr<StartupFlags> flags_;
    std::vector<std::thread> workers_;
    std::shared_ptr<std::atomic<bool>> quitting_ = std::make_shared<std::atomic<bool>>(false);
    std::function<void()> requestConfirm_, requestClosed_;
    bool started_ = false;
    int pendingDownloads_ = 0;
};

}  // namespace pk
