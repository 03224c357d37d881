/*
 * Checks how the SDK object turns advert requests into callbacks, overlays, toasts and trace
 * lines, using a fake mediation service. A show call makes the fake play its script at once, while
 * an empty script leaves the advert open until the test sends events by hand. The callbacks are
 * counted or recorded in order, because a missing answer and a repeated one are both failures.
 * Time passes through the stepping helpers, so the waits within a test add up and their order
 * matters.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/PageHooks.hpp"
#include "game/core/UIManager.hpp"
#include "game/services/ADSManager.hpp"
#include "tests/game/services/ServicesTestSupport.hpp"

using namespace pk;

namespace {
using Script = FakeMediationService::Script;
constexpr AdEvent kShow = AdEvent::AdEventShowSuccess, kFinish = AdEvent::AdEventFinish, kClose = AdEvent::AdEventClose,
                  kFail = AdEvent::AdEventShowFail, kClick = AdEvent::AdEventClick;

// Builds a script from bare events and gives each show failure the error text "no fill"; the other
// events carry no error.
Script S(std::initializer_list<AdEvent> events) {
    Script s;
    for (AdEvent e : events) s.emplace_back(e, e == AdEvent::AdEventShowFail ? "no fill" : "");
    return s;
}

struct AdvertsFixture : test::ServicesFixture {
    // Reads as false both when the overlay object does not exist and when it is merely hidden.
    bool Loading(SDK* sdk) { return sdk->loadingObj && sdk->loadingObj->activeSelf(); }
    int Count(const std::vector<std::string>& v, const std::string& x) {
        return static_cast<int>(std::count(v.begin(), v.end(), x));
    }
};
}  // namespace

TEST_F(AdvertsFixture, InterstitialPacing) {
    SDK* sdk = StartedSdk();
    ASSERT_NE(sdk->Ads, nullptr);
    int closed = 0;
    auto done = [&] { ++closed; };

    // First completion: the loading overlay for TimeLoading seconds, then the advert.
    sdk->ShowFull(done);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(Loading(sdk));
    // Just past the overlay's time, so the advert has been shown and, with the default script,
    // closed as well.
    StepSeconds(2.1);
    EXPECT_EQ(mediation->interstitialShows, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Loading(sdk));
    EXPECT_EQ(Count(EventNames(), "Ad_Impression_Inter"), 1);

    // 30 s later: inside the interval, the level completes at once without an advert.
    StepSeconds(30);
    sdk->ShowFull(done);
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(Loading(sdk));
    EXPECT_EQ(mediation->interstitialShows, 1);

    // Past the interval the next one shows again.
    StepSeconds(31);
    // By now 61 seconds have passed since the first advert but only 31 since the skipped
    // completion. The interval is meant to run from the advert that was shown.
    sdk->ShowFull(done);
    StepSeconds(2.1);
    EXPECT_EQ(mediation->interstitialShows, 2);
    EXPECT_EQ(closed, 3);

    // A rewarded video 10 s before a completion restarts the interval: no interstitial.
    StepSeconds(61);
    bool rewarded = false;
    sdk->ShowReward([&](bool ok) { rewarded = ok; });
    EXPECT_TRUE(rewarded);
    StepSeconds(10);
    // The last interstitial is 71 seconds old here, so one would be due again. Only the video
    // watched 10 seconds ago can hold it back.
    sdk->ShowFull(done);
    EXPECT_EQ(closed, 4);
    EXPECT_EQ(mediation->interstitialShows, 2);
}

// Level completion waits for this callback, so each way an advert can fall through must still run
// it, and run it once.
TEST_F(AdvertsFixture, InterstitialCloseCallbackAlwaysRuns) {
    struct Row {
        const char* what;
        std::function<void(SDK*)> setup;
        bool waits;  // runs only after the loading overlay
    };
    const Row rows[] = {
        {"no network", [](SDK*) { ServicesConfig::SetNetworkProbe([] { return false; }); }, false},
        {"interstitials off", [](SDK* s) { s->ApiInfor.IsUseInterstitial = false; }, false},
        {"none ready", [this](SDK*) { mediation->interstitialReady = false; }, false},
        {"show fails", [this](SDK*) { mediation->interstitialScript = S({kFail}); }, true},
        {"shown and closed", [](SDK*) {}, true},
    };
    for (const Row& r : rows) {
        SDK* sdk = StartedSdk();
        // Applied after start-up has finished, so each row changes the conditions of an SDK that
        // already has its adverts set up.
        r.setup(sdk);
        int closed = 0;
        sdk->ShowFull([&] { ++closed; });
        // Rows that do not wait get no time to pass: their callback must have run before ShowFull
        // returned.
        if (r.waits) {
            EXPECT_EQ(closed, 0) << r.what;
            StepSeconds(2.1);
        }
        EXPECT_EQ(closed, 1) << r.what;
        // A further second gives a late duplicate the chance to show up as a count of 2.
        StepSeconds(1);
        EXPECT_EQ(closed, 1) << r.what;
        // Destroying the SDK and stepping once clears it away before the next row makes another.
        // The network probe is global and outlives the SDK, so it must be put back by hand, or the
        // rows after "no network" would run offline too.
        engine->Destroy(sdk->gameObject());
        Step();
        ServicesConfig::SetNetworkProbe([] { return true; });
    }
}

// The first three calls and the fifth go straight to the loading overlay, although they follow one
// another within seconds, so the interval used by ShowFull does not hold them back. The fourth
// opens the panel and waits for the player.
TEST_F(AdvertsFixture, RequestShowInterAsksOnTheFourthCallOnly) {
    SDK* sdk = StartedSdk();
    std::vector<std::string> calls;
    for (int call = 1; call <= 5; ++call) {
        // Each callback copies its own number, since it may run after the loop variable has moved
        // on.
        const std::string n = std::to_string(call);
        sdk->RequestShowInter([&calls, n] { calls.push_back("closed " + n); },
                              [&calls, n] { calls.push_back("confirm " + n); });
        if (call == 4) {
            EXPECT_FALSE(Loading(sdk));
            ASSERT_TRUE(sdk->requestInterObj->activeSelf());
            sdk->requestInterObj_CloseBtn->Press();
            EXPECT_FALSE(sdk->requestInterObj->activeSelf());
            // Declining has already answered the fourth call. If this press still had a handler,
            // "confirm 4" would appear in the list.
            sdk->requestInterObj_ShowBtn->Press();  // the panel's handlers are spent
        } else {
            EXPECT_TRUE(Loading(sdk)) << call;
            EXPECT_FALSE(sdk->requestInterObj->activeSelf());
            StepSeconds(2.1);
        }
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"confirm 1", "confirm 2", "confirm 3", "closed 4", "confirm 5"}));
    EXPECT_EQ(sdk->showInterCount, 5);
}

// Each row splits its events into those sent within the show call and those sent after it has
// returned. The first deciding event settles the outcome: after show and close, a stray finish
// cannot turn false into true, and after a finish, a later failure cannot take the reward back.
TEST_F(AdvertsFixture, OneOutcomePerRewardedVideoWhateverTheEvents) {
    struct Row {
        const char* what;
        Script duringShow;
        Script afterwards;
        std::vector<bool> outcomes;
        int notCompletedToasts;
    };
    const Row rows[] = {
        {"watched and closed", S({kShow, kFinish, kClose}), {}, {true}, 0},
        {"closed early", S({kShow, kClose}), {}, {false}, 1},
        {"show failed", S({kFail}), {}, {false}, 1},
        {"failed then closed", S({kFail, kClose}), {}, {false}, 1},
        {"finish twice", S({kShow, kFinish, kFinish, kClose}), {}, {true}, 0},
        {"finish then a late failure", S({kShow, kFinish, kFail, kClose}), {}, {true}, 0},
        {"closed, then a stray finish", S({kShow, kClose, kFinish}), {}, {false}, 1},
        {"events arrive later", {}, S({kShow, kClick, kClose, kClose, kFinish}), {false}, 1},
        {"finish arrives later", {}, S({kShow, kFinish, kClose}), {true}, 0},
    };
    // One SDK serves all the rows, so a request left pending by one row would make the next fail.
    SDK* sdk = StartedSdk();
    for (const Row& r : rows) {
        mediation->rewardScript = r.duringShow;
        std::vector<bool> got;
        size_t toastsBefore = Toasts().size();
        sdk->ShowReward([&](bool ok) { got.push_back(ok); });
        // The overlay stays up only while the service has yet to answer. A row whose events all
        // came during the call has already taken it down.
        EXPECT_EQ(Loading(sdk), r.duringShow.empty()) << r.what;
        for (auto& [e, err] : r.afterwards) mediation->Send(AdFormat::RewardVideo, e, err);
        // Toasts need a step to get through before they can be counted.
        Step();
        EXPECT_EQ(got, r.outcomes) << r.what;
        auto toasts = Toasts();
        // Keeps only the toasts added by this row, because the list goes on growing through the
        // whole test.
        std::vector<std::string> fresh(toasts.begin() + static_cast<long>(toastsBefore), toasts.end());
        EXPECT_EQ(Count(fresh, "Video Ads are not completed"), r.notCompletedToasts) << r.what;
        EXPECT_FALSE(Loading(sdk)) << r.what;
    }
    // The trace has a request and an outcome line per video.
    int requests = 0, outcomes = 0;
    // Adds one for every reward line that has the field. With nine rows both totals must be nine,
    // so a duplicate event may not write a second outcome line.
    for (auto& j : TraceLines("ad")) {
        if (j.value("format", "") != "reward") continue;
        requests += j.contains("request");
        outcomes += j.contains("outcome");
    }
    EXPECT_EQ(requests, static_cast<int>(std::size(rows)));
    EXPECT_EQ(outcomes, static_cast<int>(std::size(rows)));
}

// The empty script keeps the first video open, so the second request is refused within its own
// call and its answer comes first in the list. The refusal must neither reach the service nor
// disturb the first request, which still earns its reward.
TEST_F(AdvertsFixture, ASecondRequestWhileOneIsPlayingFailsAtOnce) {
    SDK* sdk = StartedSdk();
    mediation->rewardScript = {};
    std::vector<std::string> got;
    sdk->ShowReward([&](bool ok) { got.push_back(std::string("first ") + (ok ? "true" : "false")); });
    sdk->ShowReward([&](bool ok) { got.push_back(std::string("second ") + (ok ? "true" : "false")); });
    mediation->Send(AdFormat::RewardVideo, kFinish);
    mediation->Send(AdFormat::RewardVideo, kClose);
    EXPECT_EQ(got, (std::vector<std::string>{"second false", "first true"}));
    EXPECT_EQ(mediation->rewardShows, 1);
}

// Uses one SDK before and after start-up. The recorded answers carry over, so the second check
// expects both the early false and the new one.
TEST_F(AdvertsFixture, NoVideoAndNoAdvertsYetBothAnswerFalseOnce) {
    // Before start-up has set adverts up: false at once rather than no answer at all.
    SDK* early = MakeSdk();
    std::vector<bool> got;
    EXPECT_FALSE(early->IsRewardLoaded());
    early->ShowReward([&](bool ok) { got.push_back(ok); });
    EXPECT_EQ(got, std::vector<bool>{false});
    int closed = 0;
    early->ShowFull([&] { ++closed; });
    EXPECT_EQ(closed, 1);

    // The limit of ten steps keeps a start-up that never finishes from hanging the test.
    for (int i = 0; i < 10 && !early->IsStartupFinished; ++i) Step();
    mediation->rewardedReady = false;
    EXPECT_FALSE(early->IsRewardLoaded());
    early->ShowReward([&](bool ok) { got.push_back(ok); });
    EXPECT_EQ(got, (std::vector<bool>{false, false}));
    EXPECT_EQ(mediation->rewardShows, 0);
    Step();
    // One toast comes from the request before start-up and one from the request with no video
    // ready.
    EXPECT_EQ(Count(Toasts(), "Video Ads are unavailable at the moment"), 2);
}

// The switch is set before the SDK is made, and no time is stepped afterwards. Both answers
// therefore have to arrive inside their calls, without start-up, overlay or service events.
TEST_F(AdvertsFixture, DevelopmentRunGrantsAtOnce) {
    ServicesConfig::SetDevAds(true);
    SDK* sdk = MakeSdk();
    EXPECT_TRUE(sdk->IsRewardLoaded());
    std::vector<bool> got;
    sdk->ShowReward([&](bool ok) { got.push_back(ok); });
    int closed = 0;
    sdk->ShowFull([&] { ++closed; });
    EXPECT_EQ(got, std::vector<bool>{true});
    EXPECT_EQ(closed, 1);
}

// Goes through the page hooks, as a page change would, rather than calling the SDK's banner
// methods.
TEST_F(AdvertsFixture, BannerFollowsThePagesAndItsSwitch) {
    SDK* sdk = StartedSdk();
    GameTool::PageHooks::Current().banner(true);
    GameTool::PageHooks::Current().banner(false);
    GameTool::PageHooks::Current().banner(true);
    EXPECT_EQ(mediation->bannerAlignment, 34);
    std::vector<std::string> banner;
    for (auto& c : mediation->calls)
        if (c.find("Banner") != std::string::npos) banner.push_back(c);
    // The alignment appears once although the banner is shown twice, so it is sent only ahead of
    // the first show.
    EXPECT_EQ(banner, (std::vector<std::string>{"SetBannerAlignment 34", "ShowBanner", "HideBanner", "ShowBanner"}));
    sdk->ApiInfor.IsUseBanner = false;
    // With banners switched off the hide request is not passed on, so the banner shown a moment
    // ago stays visible.
    sdk->HideBanner();
    EXPECT_TRUE(mediation->bannerVisible);
    // Set-up told the service what the publisher asks for.
    EXPECT_EQ(std::vector<std::string>(mediation->calls.begin(), mediation->calls.begin() + 5),
              (std::vector<std::string>{"SetLogging on", "SetUserConsent yes", "SetTagForUnderAgeOfConsent no",
                                        "SetDoNotSell off", "Initialize"}));
}

// The first video runs on the default script and is watched to its end; the second is closed
// without a finish event. A single update across both calls means that only the first one posted.
TEST_F(AdvertsFixture, AdsManagerPostsUpdateDataOnlyForAWatchedVideo) {
    SDK* sdk = StartedSdk();
    int updates = 0;
    auto listening = GameTool::EventDispatcher::RegisterListener(EventID::UpdateData,
                                                                 [&](Component*, const EventParam&) { ++updates; });
    auto* ads = engine->CreateObject("Ads")->AddComponent<ADSManager>();
    ads->ShowRewardBasedVideo();
    mediation->rewardScript = S({kShow, kClose});
    ads->ShowRewardBasedVideo();
    EXPECT_EQ(updates, 1);
    (void)sdk;
}
