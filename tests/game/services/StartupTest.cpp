/*
 * Starts the SDK against a fake remote configuration and checks what each outcome leaves behind:
 * settings, flags, log lines, dialogs and adverts. A test first sets scriptRemote, and the startup
 * hooks if it needs them, then starts the SDK and reads the results from it, from the fake and
 * from the captured log. Bad data and failed fetches must leave built-in values in force with
 * adverts running, while missing dependencies or a record for another app must leave the game
 * without adverts.
 */
#include <gtest/gtest.h>

#include "game/services/Dialog.hpp"
#include "tests/game/services/ServicesTestSupport.hpp"

using namespace pk;
using RC = RemoteConfigService;

namespace {
struct StartupFixture : test::ServicesFixture {
    // The remote value of the application record, as the fake will deliver it.
    void Remote(const std::string& record) {
        // The record is captured by value because callers pass temporaries, which are gone by the
        // time the hook runs.
        scriptRemote = [record](FakeRemoteConfig& f) { f.remoteValues["apiInfor_android"] = record; };
    }
    // Starts from the built-in test record and lets the caller alter it, so a test names only the
    // fields it cares about and the rest stay valid.
    static std::string Record(std::function<void(nlohmann::ordered_json&)> change) {
        nlohmann::ordered_json j = test::TestSettings().AndroidApiInfor.ToJson();
        change(j);
        return j.dump();
    }
};
}  // namespace

TEST_F(StartupFixture, AGoodRecordIsReadAndAdvertsAreSetUp) {
    Remote(Record([](auto& j) {
        j["InterstitialInterval"] = 90;
        j["KeyWords"] = {"platformer"};
        j["MaxAdContentRating"] = "PG";
    }));
    test::LogCapture log;
    SDK* sdk = StartedSdk();
    EXPECT_TRUE(sdk->IsRemoteInitCompleted && sdk->IsRemoteInitSuccess && sdk->IsRemoteFetchCompleted);
    EXPECT_EQ(sdk->ApiInfor.InterstitialInterval, 90);
    EXPECT_EQ(sdk->ApiInfor.KeyWords, std::vector<std::string>{"platformer"});
    EXPECT_EQ(sdk->ApiInfor.MaxAdContentRating, MaxAdContentRating::PG);
    ASSERT_NE(sdk->Ads, nullptr);
    EXPECT_TRUE(sdk->IsRewardLoaded());
    // The defaults handed over hold the built-in record under the key.
    EXPECT_EQ(nlohmann::json::parse(remote->defaults.at("apiInfor_android")),
              nlohmann::json::parse(test::TestSettings().AndroidApiInfor.ToJson().dump()));
    for (const char* line : {"Tag Talvor log Fetching data...", "Tag Talvor log Fetch completed successfully!",
                             "Tag Talvor log Remote data loaded and ready (last fetch time 2024-01-01 00:00:00 UTC)."})
        EXPECT_TRUE(log.Has(line)) << line;
    EXPECT_FALSE(log.Has("remote record", LogLevel::Warning));
}

TEST_F(StartupFixture, BadRecordsKeepTheDefaultsAndTheGameRunsOn) {
    struct Row {
        const char* what;
        std::string record;
        const char* logged;
        std::function<void(const ApiInfor&)> check;
    };
    // The yardstick for fallback: a field that is refused or absent must end up equal to the one
    // here.
    const ApiInfor builtIn = test::TestSettings().AndroidApiInfor;
    const Row rows[] = {
        {"not JSON", "{\"IsUseBanner\": tru", "not valid JSON", [&](const ApiInfor& a) { EXPECT_EQ(a, builtIn); }},
        {"not an object", "[1, 2, 3]", "not a JSON object", [&](const ApiInfor& a) { EXPECT_EQ(a, builtIn); }},
        {"wrong types", Record([](auto& j) {
             // Three fields have the wrong type and one is good. The text "yes" and the fraction
             // 2.5 must give way to the built-in values, and the good 45 must still be taken.
             j["IsUseBanner"] = "yes";
             j["TimeLoading"] = 2.5;
             j["TestDevices"] = {"a", 3};
             j["InterstitialInterval"] = 45;
         }),
         "field \"IsUseBanner\" should be true or false",
         [&](const ApiInfor& a) {
             EXPECT_EQ(a.IsUseBanner, builtIn.IsUseBanner);
             EXPECT_EQ(a.TimeLoading, builtIn.TimeLoading);
             // One number among the strings spoils the list: "a" is not kept on its own.
             EXPECT_TRUE(a.TestDevices.empty());
             EXPECT_EQ(a.InterstitialInterval, 45);  // the good fields still count
         }},
        {"out of range", Record([](auto& j) { j["TimeLoading"] = -3; }), "field \"TimeLoading\" is -3",
         [&](const ApiInfor& a) { EXPECT_EQ(a.TimeLoading, 2); }},
        {"missing fields", R"({"IsUseInterstitial": false})", "missing field(s) IsTest, IsEnableDebug",
         [&](const ApiInfor& a) {
             // The record holds this single field, so it alone changes; BundleId stands for the
             // absent ones, which keep their built-in values.
             EXPECT_FALSE(a.IsUseInterstitial);
             EXPECT_EQ(a.BundleId, builtIn.BundleId);
         }},
        {"carriage returns only", "\r\r", "no value for apiInfor_android",
         [&](const ApiInfor& a) { EXPECT_EQ(a, builtIn); }},
    };
    for (const Row& r : rows) {
        Remote(r.record);
        // The capture has to exist before the SDK starts, since the warnings come during startup.
        test::LogCapture log;
        SDK* sdk = StartedSdk();
        EXPECT_TRUE(log.Has(r.logged, LogLevel::Warning)) << r.what;
        r.check(sdk->ApiInfor);
        EXPECT_NE(sdk->Ads, nullptr) << r.what;
        // Each row gets an SDK of its own, so the old one is destroyed and the engine stepped
        // before the next row begins.
        engine->Destroy(sdk->gameObject());
        Step();
    }
}

TEST_F(StartupFixture, FetchFailuresAreLoggedAndTheDefaultsStay) {
    struct Row {
        const char* what;
        RC::TaskState state;
        RC::FetchInfo info;
        // The first line follows from the task state, the second from the fetch info. In the
        // throttled row, Faulted gives the general error line and the "12:00" in the info turns up
        // in "Fetch throttled until 12:00".
        const char* lines[2];
    };
    const Row rows[] = {
        {"error",
         RC::TaskState::Faulted,
         {RC::FetchStatus::Failure, RC::FailureReason::Error, "", "", "no route to host"},
         {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
        {"throttled",
         RC::TaskState::Faulted,
         {RC::FetchStatus::Failure, RC::FailureReason::Throttled, "12:00", "", ""},
         {"Fetch encountered an error.", "Fetch throttled until 12:00"}},
        {"canceled",
         RC::TaskState::Canceled,
         {RC::FetchStatus::Pending, RC::FailureReason::Invalid, "", "", ""},
         {"Fetch canceled.", "Latest Fetch call still pending."}},
    };
    for (const Row& r : rows) {
        // The hook refers to an element of rows, which lives until the test body ends, so it must
        // not run later than that.
        scriptRemote = [&r](FakeRemoteConfig& f) {
            f.fetchState = r.state;
            f.fetchInfo = r.info;
            f.remoteValues["apiInfor_android"] = R"({"IsUseBanner": false})";  // never activated
        };
        test::LogCapture log;
        SDK* sdk = StartedSdk();
        for (const char* l : r.lines) EXPECT_TRUE(log.Has(l)) << r.what << ": " << l;
        EXPECT_EQ(remote->activateCount, 0) << r.what;
        // Completed means that the fetch has ended, not that it worked: the flag is true in all
        // three failing rows.
        EXPECT_TRUE(sdk->IsRemoteFetchCompleted) << r.what;
        EXPECT_EQ(sdk->ApiInfor, test::TestSettings().AndroidApiInfor) << r.what;
        EXPECT_NE(sdk->Ads, nullptr) << r.what;
        engine->Destroy(sdk->gameObject());
        Step();
    }
}

TEST_F(StartupFixture, UnavailableDependenciesEndTheWaitWithoutAdverts) {
    scriptRemote = [](FakeRemoteConfig& f) { f.dependencyStatus = RC::DependencyStatus::UnavailableMissing; };
    int fetched = 0;
    // The hook counts completed fetches and has to be in place before the SDK starts. It must stay
    // at 0 here, because no fetch is begun.
    ServicesConfig::Startup().onFetchCompleted = [&] { ++fetched; };
    test::LogCapture log;
    SDK* sdk = StartedSdk();
    EXPECT_TRUE(log.Has("UnavailableMissing", LogLevel::Error));
    // The wait is over although it failed, so code that waits for IsRemoteInitCompleted must look
    // at IsRemoteInitSuccess as well.
    EXPECT_TRUE(sdk->IsRemoteInitCompleted);
    EXPECT_FALSE(sdk->IsRemoteInitSuccess);
    EXPECT_FALSE(sdk->IsRemoteFetchCompleted);
    EXPECT_EQ(remote->fetchCount, 0);
    EXPECT_EQ(fetched, 0);
    EXPECT_EQ(sdk->Ads, nullptr);
    // Starts as true so that a callback that is never called fails the test too; only an explicit
    // false passes.
    bool got = true;
    sdk->ShowReward([&](bool ok) { got = ok; });
    EXPECT_FALSE(got);
}

TEST_F(StartupFixture, HooksSeeTheDefaultsAndTheEndOfTheFetch) {
    std::vector<std::string> order;
    // Both hooks write to one list, which therefore shows their order as well as their number. The
    // key added to the table here is looked for later in the defaults that reached the fake.
    ServicesConfig::Startup().onSetDefault = [&](RC::Table& t) {
        order.push_back("defaults");
        t["moregameInfor_android"] = "{}";
    };
    ServicesConfig::Startup().onFetchCompleted = [&] { order.push_back("fetched"); };
    // With answerAtOnce off, the test answers the dependency check and the fetch itself, and can
    // look at the state between them. That is why it uses MakeSdk and steps the engine by hand.
    scriptRemote = [](FakeRemoteConfig& f) { f.answerAtOnce = false; };
    SDK* sdk = MakeSdk();
    Step(3);
    EXPECT_TRUE(order.empty());  // the dependency check has not answered
    remote->CompleteDependencyCheck();
    Step(2);
    EXPECT_EQ(order, std::vector<std::string>{"defaults"});
    EXPECT_EQ(remote->defaults.count("moregameInfor_android"), 1u);
    // The defaults are set, but the fetch is still open until CompleteFetch is called.
    EXPECT_FALSE(sdk->IsRemoteFetchCompleted);
    remote->CompleteFetch();
    Step(2);
    EXPECT_EQ(order, (std::vector<std::string>{"defaults", "fetched"}));
    EXPECT_TRUE(sdk->IsStartupFinished);
}

TEST_F(StartupFixture, ARecordForAnotherAppShowsOutOfDateAndNoAdverts) {
    Remote(Record([](auto& j) { j["BundleId"] = "com.other.game"; }));
    SDK* sdk = StartedSdk();
    Dialog* d = Dialog::Instance();
    EXPECT_TRUE(d->isOpen());
    EXPECT_EQ(d->title(), "OUT OF DATE");
    EXPECT_EQ(d->message(), "This version of game is not support. Please download new version");
    EXPECT_EQ(d->yes(), "DOWNLOAD");
    // The "no" button is hidden, so the dialog offers nothing but the download.
    EXPECT_FALSE(d->noObj->activeSelf());
    EXPECT_EQ(sdk->Ads, nullptr);
    // Gives adverts time to appear late; none may be loaded even after five seconds.
    StepSeconds(5);
    EXPECT_FALSE(sdk->IsRewardLoaded());
    d->OnPressOkButton();
    EXPECT_FALSE(d->isOpen());
    // The page opened belongs to the id in the record, com.other.game, not to the built-in one.
    EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.other.game"});
}

TEST_F(StartupFixture, ANewerVersionOffersAnUpdateAndAdvertsStillStart) {
    Remote(Record([](auto& j) {
        // Version 12 has to count as newer than the version under test for the dialog to open;
        // whatNewVersion becomes its message.
        j["versionCode"] = 12;
        j["whatNewVersion"] = "New bosses!";
    }));
    SDK* sdk = StartedSdk();
    Dialog* d = Dialog::Instance();
    ASSERT_TRUE(d->isOpen());
    EXPECT_EQ(d->title(), "UPDATE");
    EXPECT_EQ(d->message(), "New bosses!");
    EXPECT_EQ(d->no(), "NO");
    EXPECT_EQ(d->yes(), "YES");
    EXPECT_TRUE(d->noObj->activeSelf());
    EXPECT_NE(sdk->Ads, nullptr);
    // Declining closes the dialog without opening a page. The dialog is then opened again with
    // GotoGame as its action, to check that accepting leads to the store page of the unchanged
    // bundle id. Using d again relies on Instance() returning the same object.
    d->OnPressCancelButton();
    EXPECT_TRUE(opened.empty());
    Dialog::Instance()->OpenDialog("UPDATE", "again", "NO", "YES", [sdk] { sdk->GotoGame(); }, {});
    d->OnPressOkButton();
    EXPECT_EQ(opened,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.orrinlabs.pebbleknight"});
}

TEST_F(StartupFixture, TheDebugLogFollowsTheRecord) {
    Remote(Record([](auto& j) { j["IsEnableDebug"] = false; }));
    SDK* sdk = StartedSdk();
    // The capture starts after startup, so it sees only what is logged once the record has
    // switched the debug log off.
    test::LogCapture log;
    SDK::ApiDebug("after");
    EXPECT_FALSE(log.Has("Tag Talvor log after"));
    EXPECT_FALSE(SDK::IsDebugEnabled());
    (void)sdk;
}
