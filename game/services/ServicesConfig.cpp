/*
 * Holds the replaceable pieces of the services and falls back to the desktop versions. Each setter
 * stores a function in the run's Config; the matching call uses that function if it is set and
 * otherwise builds or calls the default. Some defaults read ServiceSettings and the data folder at
 * the moment of the call, so both should be in place before the first Make call. Start-up hooks
 * are kept apart from Config as a run service of their own.
 */
#include "game/services/ServicesConfig.hpp"

#include <mutex>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/run/RunContext.hpp"
#include "game/core/Ultil.hpp"
#include "game/services/DesktopMediationService.hpp"
#include "game/services/DesktopMessaging.hpp"
#include "game/services/DesktopRemoteConfig.hpp"
#include "game/services/DevMediationService.hpp"
#include "game/services/HttpClient.hpp"
#include "game/services/ServiceSettings.hpp"
#include "game/services/UiAdPlaceholderView.hpp"
#include "game/services/UrlOpener.hpp"

namespace pk {

namespace {
// The mutex covers dataDir and http. The other fields are read and written without it, so they
// should not be changed while another thread may be using them.
struct Config {
    std::mutex mutex;  // HttpGet is read from worker threads
    std::string dataDir;
    bool devAds = false;
    ServicesConfig::MediationFactory mediation;
    ServicesConfig::RemoteConfigFactory remote;
    ServicesConfig::SystemOpener opener;
    ServicesConfig::HttpGetter http;
    ServicesConfig::NetworkProbe network;
    ServicesConfig::MessagingFactory messaging;
    ServicesConfig::ScreenCapture capture;
};
// One per run, in the run context: a test's settings end with its context.
Config& C() { return RunService<Config>(); }
}  // namespace

void ServicesConfig::SetDataDir(const std::string& dir) {
    std::lock_guard lock(C().mutex);
    C().dataDir = dir;
}
// Returns a copy made under the lock, so a later SetDataDir cannot change the string a caller
// holds.
std::string ServicesConfig::DataDir() {
    std::lock_guard lock(C().mutex);
    return C().dataDir;
}
void ServicesConfig::SetDevAds(bool on) { C().devAds = on; }
bool ServicesConfig::DevAds() { return C().devAds; }

void ServicesConfig::SetMediationFactory(MediationFactory factory) { C().mediation = std::move(factory); }
// A factory wins over the development flag, and the flag wins over the desktop service. The
// placeholder timings are read here, once, when the service is made.
std::unique_ptr<MediationService> ServicesConfig::MakeMediation() {
    if (C().mediation) return C().mediation();
    if (DevAds()) return std::make_unique<DevMediationService>();
    return std::make_unique<DesktopMediationService>(ServiceSettings::Current().placeholderAds,
                                                     std::make_unique<UiAdPlaceholderView>());
}

void ServicesConfig::SetRemoteConfigFactory(RemoteConfigFactory factory) { C().remote = std::move(factory); }
std::unique_ptr<RemoteConfigService> ServicesConfig::MakeRemoteConfig() {
    if (C().remote) return C().remote();
    const ServiceSettings& s = ServiceSettings::Current();
    std::string dir = DataDir();
    // With the folder "/tmp/pk" and default settings the paths are "/tmp/pk/remote_config.json"
    // and "/tmp/pk/remote-config-active.json". Without a folder both are empty, so that no path at
    // the file system's root is formed, while the URL is still passed on.
    return std::make_unique<DesktopRemoteConfig>(dir.empty() ? "" : dir + "/" + s.remoteConfigFile, s.remoteConfigUrl,
                                                 dir.empty() ? "" : dir + "/remote-config-active.json");
}

void ServicesConfig::SetSystemOpener(SystemOpener opener) { C().opener = std::move(opener); }
bool ServicesConfig::OpenWithSystem(const std::string& url) {
    // The opener's answer is final: when it returns false, the desktop opener is not tried.
    if (C().opener) return C().opener(url);
    return UrlOpener::OpenOnDesktop(url);
}

void ServicesConfig::SetHttpGetter(HttpGetter getter) {
    std::lock_guard lock(C().mutex);
    C().http = std::move(getter);
}
HttpResult ServicesConfig::HttpGet(const std::string& url, const std::atomic<bool>& cancel) {
    // The getter is copied under the lock and called after its release. A download blocks, and
    // holding the mutex meanwhile would stall DataDir and every other download; the copy also
    // stays valid if SetHttpGetter replaces the original midway.
    HttpGetter getter;
    {
        std::lock_guard lock(C().mutex);
        getter = C().http;
    }
    return getter ? getter(url, cancel) : HttpClient::Get(url, cancel);
}

void ServicesConfig::SetNetworkProbe(NetworkProbe probe) { C().network = std::move(probe); }
bool ServicesConfig::NetworkAvailable() {
    if (C().network) return C().network();
    return Utilities::IsInternetAvailable();
}

void ServicesConfig::SetMessagingFactory(MessagingFactory factory) { C().messaging = std::move(factory); }
std::unique_ptr<MessagingService> ServicesConfig::MakeMessaging() {
    if (C().messaging) return C().messaging();
    // The data folder is passed as it is, even when empty.
    return std::make_unique<DesktopMessaging>(DataDir());
}

void ServicesConfig::SetScreenCapture(ScreenCapture capture) { C().capture = std::move(capture); }
void ServicesConfig::CaptureScreen(const std::string& path, std::function<void(bool ok)> done) {
    // A replacement receives done unchecked, so it has to cope with an empty function itself.
    if (C().capture) return C().capture(path, std::move(done));
    auto* render = Engine::HasCurrent() ? Engine::Current().GetSystem<RenderSystem>() : nullptr;
    if (!render) {
        Log::Warning("no renderer to capture the screen with");
        // Here done runs before CaptureScreen returns, so callers must be ready for an immediate
        // answer as well as a late one.
        if (done) done(false);
        return;
    }
    // The callback owns done, because the capture may finish after this call has returned. The
    // renderer's text argument is dropped; callers learn only success or failure.
    render->CaptureScreenshot(path, [done = std::move(done)](bool ok, const std::string&) {
        if (done) done(ok);
    });
}

// Returns the run's own object by reference: assigning to its members is how hooks are installed,
// and StartupRoutine tests each one before calling it.
ServicesConfig::StartupHooks& ServicesConfig::Startup() { return RunService<StartupHooks>(); }

}  // namespace pk
