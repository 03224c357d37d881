/*
 * Tests the services that reach outside the game: rating, the gift reminder, sharing, and push
 * messages. Most run on the services fixture and read back what the scripted device, the trace or
 * the log recorded; the desktop notifications and messaging are tested through the files they
 * keep. To show that something persists, a test drops the first object and opens a second one on
 * the same file or folder. Several tests repeat an action on purpose, because the rule under test
 * is that it takes effect once.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/WallClock.hpp"
#include "engine/device/DesktopNotifications.hpp"
#include "engine/render/HeadlessBackend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/art/ImageIo.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameData.hpp"
#include "game/services/DesktopMessaging.hpp"
#include "game/services/FakeMessaging.hpp"
#include "game/services/NativeShareMgr.hpp"
#include "game/services/NotifiScript.hpp"
#include "game/services/PushNotifyController.hpp"
#include "game/services/RatePanel.hpp"
#include "tests/game/services/ServicesTestSupport.hpp"

using namespace pk;

namespace {
struct ShareRateNotify : test::ServicesFixture {
    // References into the run's context: devices records what was handed to the device, and
    // answers sets how the device will reply.
    ScriptedDeviceLog& devices = run.context.deviceLog();
    ScriptedDeviceAnswers& answers = run.context.deviceAnswers();
};

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

TEST_F(ShareRateNotify, RatingPaysItsRewardOnceHoweverOftenYesIsPressed) {
    auto* panel = engine->CreateObject("RatePanel")->AddComponent<RatePanel>();
    GameData::SetCoin(100);
    panel->btnYesRate();
    panel->gameObject()->SetActive(true);  // shown again (or a second tap before it hid)
    panel->btnYesRate();
    // The menu's button is pressed as a third yes, with the game already rated by the first.
    panel->menu = true;
    panel->btnYesRateManu();
    Step();
    // Three presses but one reward: the coins rise from 100 by CoinRate a single time, and there
    // is a single toast.
    EXPECT_EQ(GameData::Coin(), 100 + GameConfig::CoinRate);
    EXPECT_TRUE(GameData::Rated());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"+2000"});
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    const std::string page = "market://details?id=com.orrinlabs.pebbleknight";
    EXPECT_EQ(opened, (std::vector<std::string>{page, page, page}));  // each yes still opens the store

    // The menu's rate page marks the game rated without coins.
    store.DeleteAll();
    GameData::SetCoin(5);
    // The cleared store has also forgotten the rating, so coins staying at 5 is due to the menu's
    // button and not to an earlier reward.
    panel->btnYesRateManu();
    EXPECT_TRUE(GameData::Rated());
    EXPECT_EQ(GameData::Coin(), 5);
}

TEST_F(ShareRateNotify, TheGiftReminderIsOneNotificationADayAfterTheLastGift) {
    // With a simulated clock the due time can be compared exactly: its seconds plus 86400, one
    // day.
    SimulatedWallClock clock(*LocalDateTime::Parse("2026-12-30T20:00:00"));
    const std::string file = dir / "notifications.json";
    run.context.devices().notifications = std::make_unique<DesktopNotifications>(file, clock);
    NotifiScript::Instance()->SendNotif();
    NotifiScript::Instance()->SendNotif();  // a second gift: the reminder moves, it is not doubled
    // Points into the object that the context owns, so it may be used only until notifications is
    // replaced below.
    auto* schedule = static_cast<DesktopNotifications*>(run.context.devices().notifications.get());
    ASSERT_EQ(schedule->Pending().size(), 1u);
    EXPECT_EQ(schedule->Pending()[0].id, "gift");
    EXPECT_EQ(schedule->Pending()[0].title, "Pebble Knight");
    EXPECT_EQ(schedule->Pending()[0].text, "You have a gift !");
    EXPECT_EQ(schedule->Pending()[0].due, clock.Seconds() + 86400);

    // The next start schedules nothing by itself, and the reminder can be called off.
    engine->Destroy(NotifiScript::Instance()->gameObject());
    Step();
    // A new object on the same file sees only what was saved, so this checks that the reminder
    // outlives the run and is still single.
    DesktopNotifications reopened(file, clock);
    ASSERT_EQ(reopened.Pending().size(), 1u);
    // Stands for the next start: the service is read from the file again, and Instance() has to
    // supply a new NotifiScript because the old one was destroyed. Cancelling therefore cannot
    // lean on anything remembered from sending.
    run.context.devices().notifications = std::make_unique<DesktopNotifications>(file, clock);
    NotifiScript::Instance()->CancelNotif();
    // Read through yet another object, to show that the removal reached the file.
    EXPECT_TRUE(DesktopNotifications(file, clock).Pending().empty());
}

TEST_F(ShareRateNotify, TheInvitationGoesToTheShareSheetWithAToastWhenItWasCopied) {
    NativeShareMgr* share = NativeShareMgr::Instance();
    // Scripts the device's reply for the first attempt; the second one, below, is turned down.
    answers.share = true;
    share->ShareLink();
    answers.share = false;
    share->textShare = "Hey! ";
    // Starts after the first share, so the warning found below can only come from the second.
    test::LogCapture log;
    share->ShareLink();
    Step();
    ASSERT_EQ(devices.shared.size(), 2u);
    EXPECT_EQ(devices.shared[0].text,
              "Play game Pebble Knight Online with me: "
              "https://play.google.com/store/apps/details?id=com.orrinlabs.pebbleknight");
    // textShare goes in front of the standard invitation and does not replace it.
    EXPECT_EQ(devices.shared[1].text.rfind("Hey! Play game Pebble Knight", 0), 0u);
    EXPECT_EQ(Toasts(), std::vector<std::string>{NativeShareMgr::kCopiedToast});
    EXPECT_TRUE(log.Has("nothing could take the invitation", LogLevel::Warning));
}

TEST_F(ShareRateNotify, AScreenshotIsSharedOnlyOnceWhollyWrittenAndWaitedForWithALimit) {
    ServicesConfig::SetDataDir(dir.path.string());
    engine->AddSystem(std::make_unique<RenderSystem>(std::make_unique<HeadlessBackend>()));
    answers.share = true;
    const std::string path = dir / "screenshot.png";
    // Leaves an unusable file under the screenshot's own name, so that merely finding a file there
    // cannot pass for a finished picture.
    dir.Write("screenshot.png", "an old, broken picture");
    NativeShareMgr* share = NativeShareMgr::Instance();
    share->ShareScreenShot();
    Step(2);
    ASSERT_EQ(devices.shared.size(), 1u);
    EXPECT_EQ(devices.shared[0].imagePath, path);
    EXPECT_EQ(devices.shared[0].text, "Play game Pebble Knight Online with me:com.orrinlabs.pebbleknight");
    // Proves that the old text was replaced by a whole PNG by the time of the share.
    EXPECT_TRUE(IsCompletePng(Bytes(path)));

    struct Case {
        const char* what;
        ServicesConfig::ScreenCapture capture;
        const char* logged;
    };
    // Keeps the callback of the case that never answers, so that it can be called after the limit
    // has passed.
    std::function<void(bool)> late;
    const Case cases[] = {
        {"never answers", [&](const std::string&, std::function<void(bool)> done) { late = std::move(done); },
         "not ready in time"},
        {"fails", [](const std::string&, std::function<void(bool)> done) { done(false); }, "not written"},
        {"cut short",
         [&](const std::string& p, std::function<void(bool)> done) {
             // The old bytes are read before the ofstream opens p, since opening empties a file.
             // The stream is a temporary that closes at the end of its statement, so the half
             // picture is on disk when done reports success.
             std::string png = Bytes(path);
             std::ofstream(p, std::ios::binary) << png.substr(0, png.size() / 2);
             done(true);
         },
         "incomplete"},
    };
    // StepSeconds(1) below runs 60 frames, twice this limit, so a share still waiting by then
    // would show.
    share->screenshotWaitSeconds = 0.5f;
    for (const Case& c : cases) {
        ServicesConfig::SetScreenCapture(c.capture);
        test::LogCapture log;
        share->ShareScreenshotWithText("look", "", "");
        StepSeconds(1);
        EXPECT_FALSE(share->sharingScreenshot()) << c.what;
        EXPECT_TRUE(log.Has(c.logged, LogLevel::Warning)) << c.what;
        // Still only the good share from the start: no failure may reach the device.
        EXPECT_EQ(devices.shared.size(), 1u) << c.what;
    }
    late(true);  // an answer after the limit shares nothing
    Step();
    EXPECT_EQ(devices.shared.size(), 1u);
}

TEST_F(ShareRateNotify, PushReportsAreLoggedWithoutTheTokenUntilTheSubscriberGoes) {
    FakeMessaging* messaging = nullptr;
    // Must be set before the controller is created, so that the service it subscribes to is this
    // fake.
    ServicesConfig::SetMessagingFactory([&] {
        auto m = std::make_unique<FakeMessaging>();
        messaging = m.get();
        return std::unique_ptr<MessagingService>(std::move(m));
    });
    auto* push = engine->CreateObject("Push")->AddComponent<PushNotifyController>();
    Step();
    ASSERT_NE(messaging, nullptr);
    EXPECT_TRUE(messaging->subscribed());
    test::LogCapture log;
    messaging->ReceiveToken("secret-token-123");
    messaging->Receive({"news@orrinlabs.example", "New level", "", {}});
    EXPECT_TRUE(log.Has("Received Registration Token"));
    // Has looks at the given level and above, so this shows that the line was logged below
    // Warning.
    EXPECT_FALSE(log.Has("Received Registration Token", LogLevel::Warning));  // the normal course, no error
    EXPECT_TRUE(log.Has("Received a new massage from news@orrinlabs.example"));
    EXPECT_FALSE(log.Has("secret-token-123"));
    // The controller owns the service: once it is gone only the shared count can be read.
    std::shared_ptr<int> unsubscriptions = messaging->unsubscriptions;
    engine->Destroy(push->gameObject());
    // The fake dies with its controller, so the pointer is cleared; the count survives through the
    // shared_ptr copied beforehand.
    messaging = nullptr;
    Step();
    EXPECT_EQ(*unsubscriptions, 1);
}

TEST(DesktopMessagingTest, TheTokenIsKeptAndTheInboxIsDeliveredOnce) {
    test::TempDir dir;
    // Four lines, of which two are messages: the text that is not JSON and the array [1] are
    // passed over without stopping the rest. In "data" only string values are kept, so "n": 4 is
    // dropped.
    dir.Write("messages.jsonl",
              "{\"from\": \"a@x\", \"title\": \"Hi\", \"data\": {\"level\": \"3\", \"n\": 4}}\n"
              "not json\n[1]\n{\"from\": \"b@x\"}\n");
    std::string first, second;
    std::vector<MessagingService::Message> got;
    DesktopMessaging m(dir.path.string());
    m.Subscribe([&](const std::string& t) { first = t; },
                [&](const MessagingService::Message& msg) { got.push_back(msg); });
    // Checked straight after Subscribe with no frame between, so the inbox is delivered during
    // that call.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].from, "a@x");
    EXPECT_EQ(got[0].data, (std::map<std::string, std::string>{{"level", "3"}}));
    EXPECT_EQ(got[1].from, "b@x");
    EXPECT_FALSE(std::filesystem::exists(dir / "messages.jsonl"));
    // A second object on the same folder plays the next start. It adds to the same list, so a
    // repeated delivery would raise the size from 2 to 4.
    DesktopMessaging again(dir.path.string());
    again.Subscribe([&](const std::string& t) { second = t; },
                    [&](const MessagingService::Message& msg) { got.push_back(msg); });
    EXPECT_EQ(first.size(), 32u);
    // Equal tokens show that the second object took the stored one and did not make its own.
    EXPECT_EQ(first, second);
    EXPECT_EQ(got.size(), 2u);
}
