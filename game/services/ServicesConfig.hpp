#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace pk {

class MediationService;
class MessagingService;
class RemoteConfigService;

// The answer of one web download.
struct HttpResult {
    bool ok = false;  // a 2xx answer was read in full
    long status = 0;  // HTTP status, 0 when none arrived
    std::string body;
    std::string error;            // why it failed, for the log
    long retryAfterSeconds = -1;  // from a Retry-After header, -1 when absent
};

// Every run-wide setting and replaceable platform piece of the services, in one place: the
// run context's, so each run (and each test's context) starts from the defaults. The app
// sets the data folder and the development-advert flag before the first scene loads; tests
// and platform ports swap the pieces.
class ServicesConfig {
public:
    // Where analytics.jsonl, the remote record file, settings.json overrides and the
    // remote-configuration cache live. Empty: nothing is written to disk.
    static void SetDataDir(const std::string& dir);
    static std::string DataDir();
    // The desktop development run (--dev-ads): rewarded videos succeed at once.
    static void SetDevAds(bool on);
    static bool DevAds();

    // The advert mediation service made when adverts are set up. Default: the development
    // service under --dev-ads, else the desktop placeholder service.
    using MediationFactory = std::function<std::unique_ptr<MediationService>()>;
    static void SetMediationFactory(MediationFactory factory);
    static std::unique_ptr<MediationService> MakeMediation();

    // The remote configuration made at start-up. Default: the desktop one (file or URL).
    using RemoteConfigFactory = std::function<std::unique_ptr<RemoteConfigService>()>;
    static void SetRemoteConfigFactory(RemoteConfigFactory factory);
    static std::unique_ptr<RemoteConfigService> MakeRemoteConfig();

    // Hands an address that already passed the safety check to the system (browser,
    // store). Default: xdg-open with the address as its one argument.
    using SystemOpener = std::function<bool(const std::string& url)>;
    static void SetSystemOpener(SystemOpener opener);
    static bool OpenWithSystem(const std::string& url);

    // Blocking download, called on worker threads. Default: libcurl. A download gives up
    // soon after cancel turns true (the game is quitting), with an error saying so.
    using HttpGetter = std::function<HttpResult(const std::string& url, const std::atomic<bool>& cancel)>;
    static void SetHttpGetter(HttpGetter getter);
    static HttpResult HttpGet(const std::string& url, const std::atomic<bool>& cancel);

    // Whether the device has a network connection. Default: a non-loopback interface is up.
    using NetworkProbe = std::function<bool()>;
    static void SetNetworkProbe(NetworkProbe probe);
    static bool NetworkAvailable();

    // The remote-messaging service the push subscriber listens to. Default: the desktop one
    // (a token and an inbox file in the data folder).
    using MessagingFactory = std::function<std::unique_ptr<MessagingService>()>;
    static void SetMessagingFactory(MessagingFactory factory);
    static std::unique_ptr<MessagingService> MakeMessaging();

    // Captures the screen into a PNG file and says whether it was written; done may come
    // later, or never. Default: the engine's renderer, at the end of the frame.
    using ScreenCapture = std::function<void(const std::string& path, std::function<void(bool ok)> done)>;
    static void SetScreenCapture(ScreenCapture capture);
    static void CaptureScreen(const std::string& path, std::function<void(bool ok)> done);

    // Called by the start-up of the services singleton: with the defaults table before it goes
    // to the remote configuration, and once the fetch has finished, before the application
    // record is read.
    struct StartupHooks {
        std::function<void(std::map<std::string, std::string>&)> onSetDefault;
        std::function<void()> onFetchCompleted;
    };
    static StartupHooks& Startup();
};

}  // namespace pk
