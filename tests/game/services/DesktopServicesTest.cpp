/*
 * Checks the desktop versions of remote configuration and adverts, the start-up that uses them,
 * the splash screen and the settings loader. Remote values pass through fetch, activation and a
 * cache file for the next run, so the tests check each stage separately. The advert tests move
 * time forward by hand and compare the events sent, or the reward callback, with fixed schedules.
 * The fixture tests install their factories, folders and scene objects before starting the part
 * under test, because it picks them up as it starts.
 */
#include <gtest/gtest.h>

#include <future>

#include "BuildPaths.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/LoadingSceneManager.hpp"
#include "game/core/TalvorSceneManager.hpp"
#include "game/services/DesktopMediationService.hpp"
#include "game/services/DesktopRemoteConfig.hpp"
#include "game/services/splControl.hpp"
#include "tests/game/services/ServicesTestSupport.hpp"
#include "tests/support/TestRun.hpp"

using namespace pk;
using RC = RemoteConfigService;

namespace {
// Runs one fetch to its end and returns the task state.
RC::TaskState FetchNow(DesktopRemoteConfig& rc) {
    // The callback refers to this local promise, so the function must not return before get() has
    // received the state.
    std::promise<RC::TaskState> p;
    rc.FetchAsync([&p](RC::TaskState s) { p.set_value(s); });
    return p.get_future().get();
}

// Records the events of each format in order, as the service sends them.
struct EventLog {
    std::vector<std::string> events;
    // The receivers hold a pointer to this object, so it must stay in place while the service
    // sends events. An entry joins format and event, as in "reward AdEventLoaded"; the receiver's
    // text argument is dropped.
    void Attach(MediationService& s) {
        for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::RewardVideo})
            s.SetReceiver(f, [this, f](AdEvent e, const std::string&) {
                events.push_back(std::string(ToString(f)) + " " + ToString(e));
            });
    }
};

struct DesktopFixture : test::ServicesFixture {};
}  // namespace

TEST(DesktopRemoteConfigTest, RecordFileGoodBadAndMissing) {
    test::TempDir dir;
    const std::string file = dir / "remote_config.json", cache = dir / "cache.json";
    {
        DesktopRemoteConfig rc(file, "", cache);
        rc.SetDefaults({{"apiInfor_android", "default"}});
        // No file: nothing published, the defaults answer.
        EXPECT_EQ(FetchNow(rc), RC::TaskState::Completed);
        EXPECT_EQ(rc.Info().lastFetchStatus, RC::FetchStatus::Success);
        rc.Activate();
        EXPECT_EQ(rc.GetValue("apiInfor_android"), "default");

        dir.Write("remote_config.json", R"({"apiInfor_android": {"IsUseBanner": true}, "other": "text"})");
        EXPECT_EQ(FetchNow(rc), RC::TaskState::Completed);
        EXPECT_EQ(rc.GetValue("apiInfor_android"), "default");  // not active before Activate
        EXPECT_TRUE(rc.Activate());
        // A value that is an object comes back as compact JSON text, without the space after the
        // colon, while a text value comes back without quotes.
        EXPECT_EQ(rc.GetValue("apiInfor_android"), R"({"IsUseBanner":true})");
        EXPECT_EQ(rc.GetValue("other"), "text");
        EXPECT_EQ(rc.GetValue("unknown"), "");

        dir.Write("remote_config.json", "{ not json");
        EXPECT_EQ(FetchNow(rc), RC::TaskState::Faulted);
        EXPECT_EQ(rc.Info().lastFetchStatus, RC::FetchStatus::Failure);
        EXPECT_EQ(rc.Info().lastFetchFailureReason, RC::FailureReason::Error);
        // The failed fetch left nothing new to publish, so Activate reports false.
        EXPECT_FALSE(rc.Activate());
        EXPECT_NE(rc.Info().detail.find("is refused: it is not valid JSON"), std::string::npos) << rc.Info().detail;
        EXPECT_EQ(rc.GetValue("other"), "text");  // the earlier values stay
    }
    // The next run starts from the values activated in this one.
    DesktopRemoteConfig next(file, "", cache);
    // The record file is still the broken one and no fetch is made here, so "text" can come only
    // from the cache.
    EXPECT_EQ(next.GetValue("other"), "text");
}

TEST(DesktopRemoteConfigTest, DownloadsThroughTheHttpGetterAndNotesThrottling) {
    TestRun run;
    long status = 429;
    // status is captured by reference, so the test can change the server's answer between fetches.
    // The body is valid JSON even with 429, which shows that the status decides the failure.
    ServicesConfig::SetHttpGetter([&](const std::string& url, const std::atomic<bool>&) {
        HttpResult r;
        r.status = status;
        r.ok = status == 200;
        r.retryAfterSeconds = 30;
        r.body = nlohmann::json{{"k", "from " + url}}.dump();
        return r;
    });
    DesktopRemoteConfig rc("", "https://config.example/pk.json", "");
    EXPECT_EQ(FetchNow(rc), RC::TaskState::Faulted);
    EXPECT_EQ(rc.Info().lastFetchFailureReason, RC::FailureReason::Throttled);
    EXPECT_FALSE(rc.Info().throttledEndTime.empty());
    status = 200;
    // The 30 seconds noted from the throttled answer do not block this fetch; it goes out at once
    // and succeeds.
    EXPECT_EQ(FetchNow(rc), RC::TaskState::Completed);
    rc.Activate();
    EXPECT_EQ(rc.GetValue("k"), "from https://config.example/pk.json");

    std::promise<RC::DependencyStatus> p;
    // An address that is not a web address is already refused by the dependency check, before a
    // fetch is tried.
    DesktopRemoteConfig bad("", "ftp://config.example/pk.json", "");
    bad.CheckAndFixDependenciesAsync([&p](RC::DependencyStatus s) { p.set_value(s); });
    EXPECT_EQ(p.get_future().get(), RC::DependencyStatus::UnavailableInvalid);
}

TEST(DesktopMediationTest, PlaceholderAdvertsReportRealSequences) {
    DesktopMediationService s({1, 5, 1, 5, 1.5}, nullptr);
    EventLog log;
    log.Attach(s);
    // Tick takes the time since the start, not a step. Both adverts load at 1.0, so the request
    // made before that fails.
    s.Initialize({});
    s.ShowRewarded();  // nothing loaded yet
    s.Tick(0.5);
    EXPECT_FALSE(s.IsRewardedReady());
    s.Tick(1.0);
    ASSERT_TRUE(s.IsRewardedReady() && s.IsInterstitialReady());

    // A video watched to the end closes by itself shortly after it finishes.
    s.ShowRewarded();
    s.ShowInterstitial();  // one advert at a time
    // The video shown at 1.0 runs 5 seconds: nothing at 5.9, Finish at 6.0, Close 1.5 seconds
    // later at 7.5. The next video is loaded at 8.5, one second after the close.
    s.Tick(5.9);
    s.Tick(6.0);
    s.Tick(7.5);
    EXPECT_EQ(s.showing(), DesktopMediationService::Showing::None);
    // Closed early: no Finish.
    s.Tick(8.5);
    s.ShowRewarded();
    s.Tick(10.0);
    s.CloseAdvert();
    // An interstitial cannot be closed in its first second, then can.
    s.ShowInterstitial();
    s.Tick(10.5);
    s.CloseAdvert();
    EXPECT_EQ(s.showing(), DesktopMediationService::Showing::Interstitial);
    // Two things happen at 11.0: the tick loads the next video, one second after the close at
    // 10.0, and only then does CloseAdvert end the interstitial. The expected list depends on that
    // order.
    s.Tick(11.0);
    s.CloseAdvert();
    s.ShowBanner();
    s.ShowBanner();
    // The second ShowBanner sends nothing, so the list ends with a single banner event.
    EXPECT_EQ(log.events, (std::vector<std::string>{
                              "reward AdEventShowFail", "interstitial AdEventLoaded", "reward AdEventLoaded",
                              "reward AdEventShowSuccess", "interstitial AdEventShowFail", "reward AdEventFinish",
                              "reward AdEventClose", "reward AdEventLoaded", "reward AdEventShowSuccess",
                              "reward AdEventClose", "interstitial AdEventShowSuccess", "reward AdEventLoaded",
                              "interstitial AdEventClose", "banner AdEventShowSuccess"}));
    // Left alone, an interstitial ends by itself.
    s.Tick(13.0);
    log.events.clear();
    s.ShowInterstitial();
    s.Tick(17.9);
    EXPECT_TRUE(log.events.size() == 1);
    s.Tick(18.0);
    EXPECT_EQ(log.events.back(), "interstitial AdEventClose");
}

TEST_F(DesktopFixture, DesktopPlaceholderRunsTheWholeRewardContract) {
    ServicesConfig::SetMediationFactory({});  // the real desktop service, drawn with UI widgets
    SDK* sdk = StartedSdk();
    StepSeconds(1.2);
    ASSERT_TRUE(sdk->IsRewardLoaded());
    // A list instead of a flag, so that a callback arriving twice, once at the finish and again at
    // the close, would show as a second entry.
    std::vector<bool> got;
    sdk->ShowReward([&](bool ok) { got.push_back(ok); });
    GameObject* video = engine->Find("AdPlaceholder/Rewarded");
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->activeSelf());
    StepSeconds(5.2);
    EXPECT_EQ(got, std::vector<bool>{true});
    StepSeconds(2);
    EXPECT_FALSE(video->activeSelf());
    EXPECT_EQ(got, std::vector<bool>{true});
}

TEST_F(DesktopFixture, TheRecordFileInTheDataFolderDrivesTheStartUp) {
    ServicesConfig::SetRemoteConfigFactory({});  // the real desktop one
    ServicesConfig::SetDataDir(dir.path.string());
    nlohmann::ordered_json record = test::TestSettings().AndroidApiInfor.ToJson();
    // The full test record is kept and one field changed, so 33 proves that the value came from
    // the file.
    record["InterstitialInterval"] = 33;
    dir.Write("remote_config.json", nlohmann::json{{"apiInfor_android", record}}.dump());
    SDK* first = StartedSdk();
    EXPECT_EQ(first->ApiInfor.InterstitialInterval, 33);
    EXPECT_NE(first->Ads, nullptr);
    // The first SDK is destroyed and the engine stepped before another is started, so the second
    // start has to read its values again.
    engine->Destroy(first->gameObject());
    Step();

    // A broken file the next time: logged, and the values activated before still count.
    dir.Write("remote_config.json", "{\"apiInfor_android\": ");
    test::LogCapture log;
    SDK* second = StartedSdk();
    EXPECT_TRUE(log.Has("is not valid JSON", LogLevel::Warning));
    EXPECT_TRUE(log.Has("Fetch failed for unknown reason"));
    // The record file is cut off, so 33 can come only from the values the first start activated
    // and saved.
    EXPECT_EQ(second->ApiInfor.InterstitialInterval, 33);
}

TEST_F(DesktopFixture, SplashFadesThenLoadsTheCurrentLevel) {
    engine->scenes().SetBuildList({"Logo"});
    std::vector<std::string> loadErrors;
    engine->scenes().onLoadError = [&](const std::string& e) { loadErrors.push_back(e); };
    auto* catalogue = engine->CreateObject("Catalogue")->AddComponent<TalvorSceneManager>();
    catalogue->levelSceneData.levels.clear();  // this test's own catalogue, not the shipped one
    for (const char* scene : {"Level_01", "Level_07"}) {
        LevelProgress entry;
        entry.scene = scene;
        catalogue->levelSceneData.levels.push_back(entry);
    }
    // The level index counts from zero: 1 selects the second entry, Level_07.
    store.SetInt("CurrentLevel", 1);
    engine->CreateObject("Audio")->AddComponent<GameTool::AudioManager>();
    auto* splash = engine->CreateObject("Splash")->AddComponent<splControl>();
    Step();
    EXPECT_EQ(GameTool::AudioManager::Instance()->currentTrack, "Logo");
    StepSeconds(0.9);
    // About 0.9 seconds in, the logo is still fully visible. At 1.5 it is half faded and at 2.05
    // gone, which fits a one-second fade that starts after the first second.
    EXPECT_FLOAT_EQ(splash->logoAlpha(), 1.0f);
    StepSeconds(0.6);
    EXPECT_NEAR(splash->logoAlpha(), 0.5f, 0.05f);
    StepSeconds(0.55);
    EXPECT_EQ(splash->logoAlpha(), 0.0f);
    EXPECT_TRUE(loadErrors.empty());
    // _sceneToLoad is static and could hold a name from before. Clearing it here proves that the
    // splash sets it during the next quarter second, after the fade has ended.
    GameTool::LoadingSceneManager::_sceneToLoad.clear();
    StepSeconds(0.25);
    // Through the loading screen, which this test's build list does not hold.
    EXPECT_EQ(GameTool::LoadingSceneManager::_sceneToLoad, "Level_07");
    ASSERT_EQ(loadErrors.size(), 1u);
    EXPECT_NE(loadErrors[0].find("\"LoadingScreen\""), std::string::npos) << loadErrors[0];
}

TEST(ServiceSettingsTest, DataFolderOverridesAndBadValuesAreRefused) {
    test::TempDir content, data;
    content.Write("settings.json", R"({"applicationId": "com.a.b", "Prefix": "pk_", "androidVersionCode": 3,
        "AndroidApiInfor": {"BundleId": "com.a.b", "InterstitialInterval": 30}})");
    // The J delimiter is needed because the text contains a closing parenthesis followed by a
    // quote, which would end a plain raw string early.
    data.Write("settings.json", R"J({"Prefix": "dev_", "storeWebAddress": "javascript:alert(1)",
        "remoteConfigFile": "../../etc/passwd", "remoteConfigUrl": "https://config.example/r.json",
        "AndroidApiInfor": {"IsUseBanner": true, "TimeLoading": "soon"}})J");
    test::LogCapture log;
    // The data folder overrides the content folder field by field, also inside AndroidApiInfor:
    // IsUseBanner is added while BundleId and the interval of 30 stay. A refused value falls back
    // on its own, so "soon" leaves TimeLoading at 2 and the good fields beside it still count.
    ServiceSettings s = ServiceSettings::Load(content.path.string(), data.path.string());
    EXPECT_EQ(s.applicationId, "com.a.b");
    EXPECT_EQ(s.Prefix, "dev_");
    EXPECT_EQ(s.androidVersionCode, 3);
    EXPECT_EQ(s.storeWebAddress, "https://play.google.com");
    EXPECT_EQ(s.remoteConfigFile, "remote_config.json");
    EXPECT_EQ(s.remoteConfigUrl, "https://config.example/r.json");
    EXPECT_EQ(s.AndroidApiInfor.BundleId, "com.a.b");
    EXPECT_EQ(s.AndroidApiInfor.InterstitialInterval, 30);
    EXPECT_TRUE(s.AndroidApiInfor.IsUseBanner);
    EXPECT_EQ(s.AndroidApiInfor.TimeLoading, 2);
    for (const char* bad : {"\"storeWebAddress\"", "\"remoteConfigFile\"", "field \"TimeLoading\""})
        EXPECT_TRUE(log.Has(bad, LogLevel::Error)) << bad;

    // The shipped file is complete and clean.
    test::LogCapture shipped;
    ServiceSettings real = ServiceSettings::Load(PK_CONTENT_DIR, "");
    EXPECT_TRUE(shipped.lines.empty());
    EXPECT_EQ(real.AndroidApiInfor.BundleId, real.applicationId);
}
