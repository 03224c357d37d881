/*
 * Carries the services object through its life and answers the game's advert requests. OnAwake
 * loads the settings and installs the page hooks, Start prepares the overlays and launches the
 * start-up routine, and Update drives the advert manager once it exists. Requests made before then
 * are still answered: a rewarded video reports false and an interstitial reports closed, so
 * callers are not left waiting. Callbacks held in members are moved out before they are called,
 * which lets a callback make a new request.
 */
#include "game/services/SDK.hpp"

#include "engine/core/Trace.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/PageHooks.hpp"
#include "game/core/ToastMgr.hpp"
#include "game/core/UIManager.hpp"
#include "game/services/RUVOAnalytic.hpp"
#include "game/services/ServiceSettings.hpp"
#include "game/services/ServiceUi.hpp"
#include "game/services/ServicesConfig.hpp"

namespace pk {

PK_REGISTER_COMPONENT(SDK, [](TypeBuilder<SDK>& t) {
    t.Field("loadingObj", &SDK::loadingObj)
        .Field("requestInterObj", &SDK::requestInterObj)
        .Field("requestInterObj_ShowBtn", &SDK::requestInterObj_ShowBtn)
        .Field("requestInterObj_CloseBtn", &SDK::requestInterObj_CloseBtn);
});

namespace {
constexpr const char* kUnavailable = "Video Ads are unavailable at the moment";

void TraceRequest(const char* format, const char* request) {
    Trace::Current().Emit("ad", {{"format", format}, {"request", request}});
}
}  // namespace

SDK::~SDK() {
    *quitting_ = true;  // downloads still running give up
    for (auto& t : workers_)
        if (t.joinable()) t.join();
}

void SDK::OnAwake() {
    engine().DontDestroyOnLoad(gameObject());
    LoadSettings();
    // The page manager shows the banner and opens the store page through us.
    GameTool::PageHooks& pages = GameTool::PageHooks::Current();
    pages.banner = [](bool show) {
        // Without a services object there is no banner to change, so this hook does not create
        // one. The store hook below goes through Instance() without that check.
        if (!SDK::HasInstance()) return;
        if (show)
            SDK::Instance()->ShowBanner();
        else
            SDK::Instance()->HideBanner();
    };
    pages.store = [] { SDK::Instance()->GotoGame(); };
    // The play-time tracker runs for the whole run beside the services.
    RUVOPlugins::RUVOAnalytic::Instance()->Init();
}

void SDK::LoadSettings() {
    const ServiceSettings& s = ServiceSettings::Current();
    Prefix = s.Prefix;
    androidVersionCode = s.androidVersionCode;
    AndroidApiInfor = s.AndroidApiInfor;
    AndroidSheetId = s.AndroidSheetId;
    AndroidGridId = s.AndroidGridId;
    rowIndex = s.rowIndex;
    // The built-in record is in force from here, so the advert switches and the loading time have
    // values before any remote record is read.
    ApiInfor = AndroidApiInfor;
    SetDebugEnabled(AndroidApiInfor.IsEnableDebug);
}

void SDK::Start() {
    if (started_) return;
    started_ = true;
    // The overlays must exist before SetLoading, which does nothing when there is no loading
    // object.
    EnsureOverlays();
    SetLoading(false);
    InitRemoteConfig();
    StartRoutine(StartupRoutine());
}

void SDK::Update() {
    if (Ads) Ads->Tick(Time::realtimeSinceStartup());
}

void SDK::EnsureOverlays() {
    // Each overlay is checked on its own: if the scene supplies only the loading object, just the
    // request panel is built. Start and RequestShowInter both call this, and repeated calls leave
    // existing overlays alone.
    if (loadingObj && requestInterObj) return;
    GameObject* root = ServiceUi::MakeCanvas("[SDK UI]", 900);
    if (!loadingObj) {
        Image* dim = ServiceUi::MakePanel(root, "Loading", Color{0, 0, 0, 0.6f});
        ServiceUi::MakeLabel(dim->gameObject(), "Text", "Loading...", 64);
        loadingObj = dim->gameObject();
        loadingObj->SetActive(false);
    }
    if (!requestInterObj) {
        Image* panel =
            ServiceUi::MakePanel(root, "RequestInter", Color{0.1f, 0.12f, 0.2f, 0.95f}, {0.5f, 0.5f}, {900, 500});
        ServiceUi::MakeLabel(panel->gameObject(), "Text", "Watch an advert to go on?", 48, {0.5f, 0.3f}, {800, 120});
        requestInterObj_ShowBtn =
            ServiceUi::MakeButton(panel->gameObject(), "ShowBtn", "WATCH", {0.7f, 0.75f}, {280, 110});
        requestInterObj_CloseBtn =
            ServiceUi::MakeButton(panel->gameObject(), "CloseBtn", "NO", {0.3f, 0.75f}, {280, 110});
        requestInterObj = panel->gameObject();
        requestInterObj->SetActive(false);
    }
}

void SDK::SetLoading(bool on) {
    if (GameObject* go = loadingObj.Get()) go->SetActive(on);
}

void SDK::ShowReward(std::function<void(bool)> callback) {
    TraceRequest("reward", "show");
    auto deliver = [](const std::function<void(bool)>& cb, bool ok) {
        Trace::Current().Emit("ad", {{"format", "reward"}, {"outcome", ok}});
        if (cb) cb(ok);
    };
    // A stored callback doubles as the sign that a video is in progress. The refused request is
    // answered through deliver, which leaves that callback and the loading overlay untouched.
    if (onRewardSuccess) {
        // An earlier video has not reported yet: it keeps its callback, this one fails now.
        Log::Warning("a rewarded video is already playing; this request reports false");
        deliver(callback, false);
        return;
    }
    // Stored before any of the paths below, since each of them reports through
    // CallbackRewardVideo, which takes the callback from this member.
    onRewardSuccess = std::move(callback);
    if (ServicesConfig::DevAds()) {
        CallbackRewardVideo(true);
        return;
    }
    if (!Ads) {
        // Adverts are not set up (yet): answer now rather than leave the caller waiting.
        Log::Warning("rewarded video asked for before adverts are set up; reporting false");
        ToastMgr::Show(kUnavailable);
        CallbackRewardVideo(false);
        return;
    }
    if (Ads->IsRewardLoaded()) {
        SetLoading(true);
        // The report can come later, so it holds a Ref rather than a plain pointer and is dropped
        // if this object has gone.
        Ref<SDK> self(this);
        Ads->ShowReward([self](bool ok) {
            if (SDK* sdk = self.Get()) sdk->CallbackRewardVideo(ok);
        });
    } else {
        ToastMgr::Show(kUnavailable);
        CallbackRewardVideo(false);
    }
}

void SDK::CallbackRewardVideo(bool Success) {
    SetLoading(false);
    // Emptied before the call; otherwise a callback that asks for another video would be refused
    // as if one were still playing.
    auto cb = std::exchange(onRewardSuccess, {});
    Trace::Current().Emit("ad", {{"format", "reward"}, {"outcome", Success}});
    if (cb) cb(Success);
}

bool SDK::IsRewardLoaded() {
    if (ServicesConfig::DevAds()) return true;
    return Ads && Ads->IsRewardLoaded();
}

void SDK::ShowFull(std::function<void()> onClosed) {
    TraceRequest("interstitial", "show");
    // Every path ends in this wrapper, so the closing is traced whether or not an advert was shown
    // and an empty callback is harmless.
    auto closed = [onClosed = std::move(onClosed)] {
        Trace::Current().Emit("ad", {{"format", "interstitial"}, {"outcome", "closed"}});
        if (onClosed) onClosed();
    };
    if (ServicesConfig::DevAds() || HasTurnOffInternet()) {
        closed();
        ApiDebug("Show Inter");
        return;
    }
    if (Ads && ApiInfor.IsUseInterstitial)
        Ads->ShowInterstitial(std::move(closed));
    else
        closed();
}

void SDK::ShowBanner() {
    if (Ads && ApiInfor.IsUseBanner) {
        TraceRequest("banner", "show");
        Ads->ShowBanner();
    }
}

void SDK::HideBanner() {
    if (Ads && ApiInfor.IsUseBanner) {
        TraceRequest("banner", "hide");
        Ads->HideBanner();
    }
}

void SDK::ShowLoading(std::function<void()> onClosed) { StartRoutine(LoadingRoutine(std::move(onClosed))); }

Routine SDK::LoadingRoutine(std::function<void()> onClosed) {
    SetLoading(true);
    // Real time: the overlay goes away even while the game is frozen.
    co_await WaitRealSeconds(static_cast<float>(ApiInfor.TimeLoading));
    SetLoading(false);
    if (onClosed) onClosed();
}

void SDK::RequestShowInter(std::function<void()> closedCallBack, std::function<void()> confirmCallBack) {
    showInterCount += 1;
    // The count must equal the setting, not reach it: with showRequestDefine at 3, calls one and
    // two go straight to the loading overlay and on to confirmCallBack, the third opens the panel,
    // and the fourth loads again.
    if (showInterCount != ApiInfor.showRequestDefine) {
        ShowLoading(std::move(confirmCallBack));
        return;
    }
    EnsureOverlays();
    requestConfirm_ = std::move(confirmCallBack);
    requestClosed_ = std::move(closedCallBack);
    if (GameObject* panel = requestInterObj.Get()) panel->SetActive(true);
    Ref<SDK> self(this);
    if (Button* b = requestInterObj_ShowBtn.Get()) {
        // Old listeners are removed first, or a panel opened twice would run its handler twice for
        // one click. This also drops listeners added elsewhere to these buttons.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (SDK* s = self.Get()) s->OnRequestInterShow();
        });
    }
    if (Button* b = requestInterObj_CloseBtn.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (SDK* s = self.Get()) s->OnRequestInterClose();
        });
    }
}

void SDK::OnRequestInterShow() {
    if (GameObject* panel = requestInterObj.Get()) panel->SetActive(false);
    // Only one of the two answers may run, so the other callback is discarded before this one is
    // called.
    requestClosed_ = {};
    if (auto cb = std::exchange(requestConfirm_, {})) cb();
}

void SDK::OnRequestInterClose() {
    if (GameObject* panel = requestInterObj.Get()) panel->SetActive(false);
    requestConfirm_ = {};
    if (auto cb = std::exchange(requestClosed_, {})) cb();
}

bool SDK::HasTurnOffInternet() { return !ServicesConfig::NetworkAvailable(); }

void SDK::MuteAudio(bool mute) {
    ApiDebug(std::string("MuteAudio ") + (mute ? "true" : "false") + " (audio keeps playing)");
}

}  // namespace pk
