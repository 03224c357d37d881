/*
 * Follows the promotion of other games from the remote record to tiles, store links and the
 * full-screen view. The tests vary when the fetch ends relative to the manager's start, what the
 * record holds and whether pictures arrive, and check which list wins: the remote one or the
 * built-in one. Because the manager settles its list once, the order in which a test creates the
 * SDK, the manager and the tiles and steps frames is part of what it tests. Outcomes are read from
 * the manager and tiles, the server's hit counts, analytics, the trace and the log.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/art/ArtLibrary.hpp"
#include "game/services/MoreGameFullManager.hpp"
#include "game/services/More_games_button.hpp"
#include "game/services/UpdateGames.hpp"
#include "tests/game/services/PromoTestSupport.hpp"

using namespace pk;
using Json = nlohmann::json;

namespace {
struct Promotion : test::PromoFixture {
    // The built-in list every manager here starts from: two games of its own.
    Json BuiltIn() {
        // nlohmann reads a brace list made up of pairs that start with a string as an object, and
        // other lists as arrays. So this gives one object whose "Moregames" is an array of two
        // games; the records further down are written the same way.
        return {
            {"Moregames", {Game("Built One", "com.orrinlabs.builtone"), Game("Built Two", "com.orrinlabs.builttwo")}}};
    }
    static std::vector<std::string> Names(const MoregameInfors& infors) {
        std::vector<std::string> out;
        for (auto& g : infors.Moregames) out.push_back(g.GameName);
        return out;
    }
    // Counts lines at exactly Warning level, so a test can demand one message and not merely at
    // least one.
    int Warnings(const test::LogCapture& log, const std::string& part) {
        int n = 0;
        for (auto& [level, text] : log.lines) n += level == LogLevel::Warning && text.find(part) != std::string::npos;
        return n;
    }
};
}  // namespace

// The whole course with a good record: list, tiles, pictures, analytics and cache.
TEST_F(Promotion, AFetchDoneBeforeTheManagerIsUsedAtOnceInstalledGamesSkippedIconsCached) {
    Serve({{"Moregames",
            {Game("Alpha", "com.orrinlabs.alpha", true, server.Url("/full/alpha.png")),
             Game("Bravo", "com.orrinlabs.bravo"), Game("Charlie", "com.orrinlabs.charlie")}}});
    // The 300 ms delay keeps the icons on their way long enough for the placeholder to be seen
    // below. Charlie gets no picture because, being installed, it must never be asked for; its hit
    // count is checked to be 0.
    for (const char* p : {"com.orrinlabs.alpha", "com.orrinlabs.bravo"}) ServeIcon(p, 200, 300);
    test::LocalHttpServer::Answer full;
    full.body = test::PngBytes(32, 18, 10, 20, 250);
    server.Set("/full/alpha.png", full);
    run.context.deviceAnswers().installed = {"com.orrinlabs.charlie"};

    // Returns only when start-up has finished, so the remote record is already there when the
    // manager is created and its first frame needs no waiting.
    StartSdk();
    MoregameManager* m = MakeManager(BuiltIn());
    MoregameItemUi* featured = Tile(true);
    MoregameItemUi* first = Tile();
    MoregameItemUi* second = Tile();
    Step();  // Start: the list is built in this frame, the tiles ask for their games
    ASSERT_TRUE(MoregameManager::IsMoregameLoaded());
    EXPECT_EQ(Names(m->Infors), (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}));
    ASSERT_TRUE(m->featureItem);
    EXPECT_EQ(m->featureItem->GameName, "Alpha");
    // The pointers are asserted together first, since the lines below dereference them.
    ASSERT_TRUE(featured->Infor && first->Infor && second->Infor);
    EXPECT_EQ(featured->Infor->GameName, "Alpha");
    EXPECT_EQ(first->Infor->GameName, "Bravo");
    EXPECT_EQ(second->Infor->GameName, "Bravo");  // the list is used up: the oldest comes back
    EXPECT_EQ(first->Shown(), "promo/icon_placeholder");

    // Waits for the second Bravo tile and the full picture; with those in, the other tiles are
    // expected to be done too.
    ASSERT_TRUE(
        StepUntil([&] { return second->Shown() == "download/icon/com.orrinlabs.bravo" && !m->featureImage.empty(); }));
    EXPECT_EQ(featured->Shown(), "download/icon/com.orrinlabs.alpha");
    EXPECT_EQ(first->Shown(), "download/icon/com.orrinlabs.bravo");
    EXPECT_EQ(m->featureImage, "download/full/com.orrinlabs.alpha");
    EXPECT_EQ(server.Hits(IconPath("com.orrinlabs.bravo")), 1);  // two tiles, one download
    EXPECT_EQ(server.Hits(IconPath("com.orrinlabs.charlie")), 0);
    std::vector<std::string> shown = Analytics("Show");
    // The pictures arrive in no fixed order, so the events are sorted before they are compared.
    // Bravo counts twice because two tiles show it, though it was downloaded once.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"Alpha", "Bravo", "Bravo"}));

    // The icon is in the data folder: the next run shows it without a download.
    const std::string url = server.Url(IconPath("com.orrinlabs.bravo"));
    EXPECT_TRUE(std::filesystem::exists(m->downloads()->CachePath("com.orrinlabs.bravo", url)));
    std::optional<PictureDownloads::Result> again;
    // A second PictureDownloads on the same folder plays the next run: it shares only the files
    // with the first, so an answer from the cache must come from disk. The server's count staying
    // at 1 confirms it.
    PictureDownloads next(dir / "promo-cache", engine->dispatcher());
    next.Fetch("com.orrinlabs.bravo", url, 64, [&](PictureDownloads::Result r) { again = std::move(r); });
    ASSERT_TRUE(StepUntil([&] { return again.has_value(); }));
    EXPECT_TRUE(again->ok && again->fromCache);
    EXPECT_EQ(server.Hits(IconPath("com.orrinlabs.bravo")), 1);
}

TEST_F(Promotion, AFetchEndingAfterTheManagerStartedIsWaitedForWithinItsLimit) {
    // The 400 ms delay makes sure that the fetch is still running when the manager has its first
    // frame.
    Serve({{"Moregames", {Game("Late", "com.orrinlabs.late")}}}, 400);
    MoregameManager* m = MakeManager(BuiltIn());
    // Far beyond reach: StepUntil runs at most 10 s with a pause of at least 1 ms per frame, so no
    // more than about 10,000 frames, or 167 s of game time. Only the arriving record can end the
    // wait.
    m->fetchWaitSeconds = 1e6f;
    // Not StartSdk, which would step frames until the fetch was over and leave nothing to wait
    // for.
    MakeSdk();
    Step();
    EXPECT_FALSE(MoregameManager::IsMoregameLoaded());
    ASSERT_TRUE(StepUntil([] { return MoregameManager::IsMoregameLoaded(); }));
    EXPECT_EQ(Names(m->Infors), std::vector<std::string>{"Late"});
}

TEST_F(Promotion, AFetchThatDoesNotEndInTimeOrNeverStartsGivesTheBuiltInList) {
    struct Case {
        const char* what;
        // Prepares the services before the manager of that case is created.
        std::function<void()> before;
    };
    const Case cases[] = {
        {"no services at all", [] {}},
        {"dependency check failed",
         [this] {
             ServicesConfig::SetRemoteConfigFactory([] {
                 auto f = std::make_unique<FakeRemoteConfig>();
                 f->dependencyStatus = RemoteConfigService::DependencyStatus::UnavailableMissing;
                 return f;
             });
             StartSdk();
         }},
    };
    for (const Case& c : cases) {
        c.before();
        MoregameManager* m = MakeManager(BuiltIn());
        // One frame is enough in both cases: with no fetch to expect, the manager must not wait
        // for its limit.
        Step();
        EXPECT_TRUE(MoregameManager::IsMoregameLoaded()) << c.what;
        EXPECT_EQ(Names(m->Infors), (std::vector<std::string>{"Built One", "Built Two"})) << c.what;
        // Manager and SDK are both removed, and a frame is run, so that the next case starts
        // without the list or the start-up state of this one.
        engine->Destroy(m->gameObject());
        if (SDK::HasInstance()) engine->Destroy(SDK::Instance()->gameObject());
        Step();
    }

    // The second case installed a fake factory; this puts the downloading one back for the slow
    // fetch below.
    ServicesConfig::SetRemoteConfigFactory({});
    Serve({{"Moregames", {Game("Too Late", "com.orrinlabs.toolate")}}}, 1500);
    test::LogCapture log;
    MoregameManager* m = MakeManager(BuiltIn());
    // A third of the server's 1.5 s delay, so the limit runs out well before the record can
    // arrive.
    m->fetchWaitSeconds = 0.5f;
    SDK* sdk = MakeSdk();
    ASSERT_TRUE(StepUntil([] { return MoregameManager::IsMoregameLoaded(); }));
    // Shows that the list came from the limit running out and not from an answer.
    EXPECT_FALSE(sdk->IsRemoteFetchCompleted);
    EXPECT_EQ(Names(m->Infors), (std::vector<std::string>{"Built One", "Built Two"}));
    EXPECT_EQ(Warnings(log, "has not answered"), 1);
    // Lets the late record arrive after all, to check that it no longer changes the list.
    ASSERT_TRUE(StepUntil([sdk] { return sdk->IsStartupFinished; }));
    EXPECT_EQ(Names(m->Infors), (std::vector<std::string>{"Built One", "Built Two"}));  // built once per run
}

TEST_F(Promotion, ABadOrMissingRecordGivesTheBuiltInListWithOneMessage) {
    Json many = Json::array();
    // One more than the 50 games a record may hold.
    for (int i = 0; i < 51; ++i) many.push_back(Game("G" + std::to_string(i), "com.orrinlabs.g" + std::to_string(i)));
    Json noLink = Game("No Link", "com.orrinlabs.nolink");
    noLink.erase("GameLink");
    Json badFeature = Game("Bad", "com.orrinlabs.bad");
    // A string where a boolean belongs, though the rest of the game is valid. One bad game
    // discards the whole record, not just that entry.
    badFeature["Feature"] = "yes";
    struct Case {
        const char* what;
        Json record;
        const char* message;
    };
    const Case cases[] = {
        {"not JSON", "{\"Moregames\": [", "not valid JSON"},
        {"not an object", Json::array({1, 2}), "not a JSON object"},
        {"no list", {{"Moregames", 3}}, "no \"Moregames\" list"},
        {"a game without a link", {{"Moregames", {noLink}}}, "has no \"GameLink\""},
        {"a flag of the wrong type", {{"Moregames", {badFeature}}}, "\"Feature\" should be true or false"},
        {"too many games", {{"Moregames", many}}, "more than 50"},
    };
    // Every case ends the same way: the two built-in games and exactly one warning that names the
    // record's key, whose text also gives the reason.
    for (const Case& c : cases) {
        Serve(c.record);
        test::LogCapture log;
        StartSdk();
        MoregameManager* m = MakeManager(BuiltIn());
        Step();
        ASSERT_TRUE(MoregameManager::IsMoregameLoaded()) << c.what;
        EXPECT_EQ(Names(m->Infors), (std::vector<std::string>{"Built One", "Built Two"})) << c.what;
        EXPECT_EQ(Warnings(log, "moregameInfor_android"), 1) << c.what;
        EXPECT_TRUE(log.Has(c.message, LogLevel::Warning)) << c.what;
        // The next case needs a fresh manager and a fresh SDK, since a manager builds its list
        // once and an SDK has already finished its start-up.
        engine->Destroy(m->gameObject());
        engine->Destroy(SDK::Instance()->gameObject());
        Step();
    }

    // A record too large to download is a failed fetch: the values of no earlier run, so the
    // defaults handed over (the built-in list) answer, and only the failed fetch is reported.
    std::filesystem::remove(dir / "remote-config-active.json");
    test::LocalHttpServer::Answer huge;
    // 5 << 20 is 5,242,880 bytes. The body is refused for its size, so its content does not
    // matter.
    huge.body = std::string(5 << 20, ' ');
    server.Set("/remote_config.json", huge);
    test::LogCapture log;
    // Unlike in the loop, the manager comes before the SDK, so its built-in list is in place when
    // start-up hands over the defaults.
    MoregameManager* m = MakeManager(BuiltIn());
    StartSdk();
    Step();
    EXPECT_EQ(Names(m->Infors), (std::vector<std::string>{"Built One", "Built Two"}));
    EXPECT_TRUE(log.Has("larger than", LogLevel::Warning));
    EXPECT_EQ(Warnings(log, "moregameInfor_android"), 0);  // the defaults it was given answered
}

TEST_F(Promotion, AnIconThatFailsLeavesTheTileHiddenUntilItIsShownAgain) {
    // No ServeIcon here: the record names an icon the server does not have, which gives the 404
    // checked below.
    Serve({{"Moregames", {Game("Missing", "com.orrinlabs.missing")}}});
    test::LogCapture log;
    StartSdk();
    // Without a built-in list, so the remote game is the one the tile is sure to get.
    MakeManager();
    MoregameItemUi* tile = Tile();
    Step();
    EXPECT_EQ(tile->Shown(), "promo/icon_placeholder");
    ASSERT_TRUE(StepUntil([&] { return !tile->IsLoading; }));
    EXPECT_EQ(tile->Shown(), "");
    EXPECT_TRUE(log.Has("icon of \"Missing\" not loaded", LogLevel::Warning));
    EXPECT_TRUE(log.Has("HTTP status 404", LogLevel::Warning));
    // A tile that never showed its picture must not be counted as shown.
    EXPECT_TRUE(Analytics("Show").empty());

    // The picture now exists, and switching the tile off and on makes it ask again. The Show event
    // follows only with this second, successful load.
    ServeIcon("com.orrinlabs.missing");
    tile->gameObject()->SetActive(false);
    tile->gameObject()->SetActive(true);
    ASSERT_TRUE(StepUntil([&] { return tile->Shown() == "download/icon/com.orrinlabs.missing"; }));
    EXPECT_EQ(Analytics("Show"), std::vector<std::string>{"Missing"});
}

// Feeds links of many kinds through OnClick and compares what reached the system opener, then
// checks how values are encoded in the store addresses.
TEST_F(Promotion, LinksOpenOnlyAsStorePagesOrCheckedWebAddressesWithEveryValueEncoded) {
    MoregameManager* m = MakeManager();
    struct Case {
        std::string link;
        std::string opened;  // "": refused
    };
    const std::string page = "https://play.google.com/store/apps/details?id=";
    const Case cases[] = {
        {"com.orrinlabs.rock", page + "com.orrinlabs.rock"},
        {page + "com.orrinlabs.rock&referrer=home", page + "com.orrinlabs.rock"},
        {"market://details?id=com.orrinlabs.rock", page + "com.orrinlabs.rock"},
        {"https://orrinlabs.example/games/rock", "https://orrinlabs.example/games/rock"},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"intent://scan/#Intent;scheme=zxing;end", ""},
        {"https://play.google.com@evil.example/", ""},
        {"https://orrinlabs.example/\"onmouseover=\"x", ""},
        {"com.orrinlabs.rock\" --upload-file /etc/passwd", ""},
    };
    for (const Case& c : cases) {
        // The fixture's opener records across calls, so each case starts from an empty list.
        opened.clear();
        MoregameInfor g;
        g.GameName = "Rock";
        g.GameLink = c.link;
        m->OnClick(g);
        if (c.opened.empty())
            EXPECT_TRUE(opened.empty()) << c.link;
        else
            EXPECT_EQ(opened, std::vector<std::string>{c.opened}) << c.link;
    }
    // A refused link still leaves an open_url line in the trace, with "opened" false, so refusals
    // can be seen there.
    bool refusedTraced = false;
    for (auto& line : TraceLines("open_url"))
        refusedTraced |= line["url"] == "javascript:alert(1)" && line["opened"] == false;
    EXPECT_TRUE(refusedTraced);

    auto* more = engine->CreateObject("More")->AddComponent<More_games_button>();
    more->publisher = "Orrin & Labs #1";
    // The value is percent-encoded as a whole: ":" becomes %3A, a space %20, "&" %26 and "#" %23.
    // Left as they are, "&" would start another parameter and "#" would cut the query off.
    EXPECT_EQ(more->Address(), "market://search?q=pub%3AOrrin%20%26%20Labs%20%231");
    opened.clear();
    more->moregames();
    EXPECT_EQ(opened, std::vector<std::string>{more->Address()});
    auto* update = engine->CreateObject("Update")->AddComponent<UpdateGames>();
    // Encoded as %26 and %3D, the "&" and "=" stay inside the one id and cannot add a second one.
    update->androidPackage = "com.orrinlabs.rock&id=evil";
    EXPECT_EQ(update->Address(), "market://details?id=com.orrinlabs.rock%26id%3Devil");
}

// Whatever ShowMoregameFull decides, its callback must run exactly once per call; calls keeps the
// tally through each outcome.
TEST_F(Promotion, TheFullScreenViewShowsOncePerRunNeverOnTheFirstAndAlwaysCallsBack) {
    MoregameManager* m = MakeManager();
    // No frame has run yet, so both are set while the component is being added. The stored 1 is
    // what tells a later run that it is not the first.
    EXPECT_TRUE(m->openFirstTime);
    EXPECT_EQ(store.GetInt("FirstOpenMoreGame", 0), 1);
    // Set by hand in place of a fetched record. The bare package is the game's link, which the
    // download button turns into a store page further down.
    m->featureItem = MoregameInfor{"Alpha", "", "com.orrinlabs.alpha", "https://x.example/a.png", true};
    int calls = 0;
    auto count = [&] { ++calls; };

    m->ShowMoregameFull(count);  // the first run: nothing shown
    EXPECT_EQ(calls, 1);
    m->openFirstTime = false;
    m->ShowMoregameFull(count);  // no picture yet
    EXPECT_EQ(calls, 2);

    // With a picture name present, the last condition for showing is met.
    m->featureImage = "download/full/com.orrinlabs.alpha";
    m->ShowMoregameFull(count);
    EXPECT_TRUE(m->FullMoregameShowed);
    EXPECT_EQ(calls, 2);  // shown: the call comes when it closes
    auto* view = engine->FindObjectOfType<MoreGameFullManager>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Analytics("FullShow"), std::vector<std::string>{"Alpha"});
    // The view is still open, so this callback runs at once while the one from the showing call is
    // still owed: 3 now, 4 after closing.
    m->ShowMoregameFull(count);  // once per run
    EXPECT_EQ(calls, 3);

    view->ButtonDownloadClick();
    EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.orrinlabs.alpha"});
    EXPECT_EQ(Analytics("FullClick"), std::vector<std::string>{"Alpha"});
    view->ButtonCloseClick();
    // The view is gone after a frame, which is why the search for it follows the step.
    Step();
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(engine->FindObjectOfType<MoreGameFullManager>(), nullptr);
}

// Loads the test scene with real art and no remote address, so names and pictures can come only
// from the game's own content.
TEST_F(Promotion, TheHomeBarShowsTheBuiltInGamesFromTheGamesOwnArtWithoutANetwork) {
    engine->GetSystem<RenderSystem>()->LoadArt(ArtLibrary::LoadFolder(std::string(PK_CONTENT_DIR) + "/art"));
    // Done before the scene is loaded, so nothing in it starts a fetch; the server's hit count of
    // 0 confirms that at the end.
    settings.remoteConfigUrl.clear();
    ServiceSettings::SetOverride(settings);
    std::string error;
    ASSERT_TRUE(engine->scenes().LoadNow(std::string(PK_TEST_DATA_DIR) + "/Promo.json", &error)) << error;
    Step(3);
    ASSERT_TRUE(MoregameManager::IsMoregameLoaded());
    // Keyed by the game's name, so a size of 3 also proves that the three tiles show three
    // different games.
    std::map<std::string, std::string> shown;  // tile -> icon
    for (const char* path : {"Canvas/Home/MoreGamesBar/FeaturedTile", "Canvas/Home/MoreGamesBar/Tile1",
                             "Canvas/Home/MoreGamesBar/Tile2"}) {
        GameObject* go = engine->Find(path);
        ASSERT_NE(go, nullptr) << path;
        auto* tile = go->GetComponent<MoregameItemUi>();
        ASSERT_TRUE(tile->Infor) << path;
        shown[tile->Infor->GameName] = tile->Shown();
    }
    EXPECT_EQ(shown.at("Lantern Lake"), "promo/game_lantern_lake");  // the featured one
    EXPECT_EQ(shown.size(), 3u);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    for (auto& [name, icon] : shown) EXPECT_EQ(icon.rfind("promo/game_", 0), 0u) << name;
    EXPECT_EQ(MoregameManager::Instance()->featureImage, "promo/full_lantern_lake");
    EXPECT_EQ(server.Hits("/remote_config.json"), 0);
    EXPECT_EQ(Analytics("Show").size(), 3u);
}

TEST_F(Promotion, QuittingCancelsAPictureStillDownloadingAndNothingArrivesAfter) {
    ServeIcon("com.orrinlabs.slow", 200, 60000);
    bool answered = false;
    // Held by pointer so that the test can destroy it at a moment of its choosing, while the
    // download is running.
    auto downloads = std::make_unique<PictureDownloads>(dir / "promo-cache", engine->dispatcher());
    downloads->Fetch("com.orrinlabs.slow", server.Url(IconPath("com.orrinlabs.slow")), 64,
                     [&](PictureDownloads::Result) { answered = true; });
    // The request must have reached the server first; otherwise there would be no open connection
    // to hang up.
    ASSERT_TRUE(StepUntil([&] { return server.Hits(IconPath("com.orrinlabs.slow")) == 1; }));
    // The game quits: the download hangs up at once instead of waiting out the server (a
    // minute) or libcurl's timeout.
    std::thread quit([&] { downloads.reset(); });
    bool hungUp = false;
    // The destructor runs on its own thread, so this loop can watch the server even if the
    // destructor blocks. It gives up after 500 rounds of 10 ms, 5 s, far below the minute the
    // answer takes.
    for (int i = 0; i < 500 && !hungUp; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        hungUp = server.HangUps() == 1;
    }
    // Must come before the checks: a std::thread destroyed while still joinable ends the program.
    quit.join();
    EXPECT_TRUE(hungUp);
    // Gives the dispatcher frames in which a result queued by mistake would be delivered.
    Step(2);
    EXPECT_FALSE(answered);
}
