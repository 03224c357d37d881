/*
 * Checks the analytics events and user data the game sends, and what the desktop back end writes
 * to disk. The fixture tests seed the store, call RUVOAnalytic or AnalyticsService functions, and
 * compare the recorded events with ordered lists of name and value pairs. Counters, the user id
 * and session times written to the store by one call are read by later ones, so the order of calls
 * inside a test matters. The last test drives DesktopAnalytics directly on files in a temporary
 * folder.
 */
#include <gtest/gtest.h>

#include "game/services/AnalyticsService.hpp"
#include "game/services/DesktopAnalytics.hpp"
#include "game/services/RUVOAnalytic.hpp"
#include "tests/game/services/ServicesTestSupport.hpp"

using namespace pk;
using namespace pk::RUVOPlugins;
using json = nlohmann::json;

namespace {
// LastParams reads events.back(), which is undefined on an empty list, so an event must have been
// logged first.
struct AnalyticsFixture : test::ServicesFixture {
    // [[name, value], ...] of the last event, as the trace and the log carry it.
    json LastParams() { return json(Analytics::ParamsJson(analytics->events.back().params)); }
};

// Builds an array of two-element arrays, so a comparison with LastParams checks order as well as
// content. json::array keeps it an array; nlohmann's plain braces would turn a list of
// string-keyed pairs into an object and lose the order.
json Pairs(std::initializer_list<std::pair<std::string, json>> l) {
    json out = json::array();
    for (auto& [n, v] : l) out.push_back(json::array({n, v}));
    return out;
}
}  // namespace

TEST_F(AnalyticsFixture, EveryFamilyAssemblesOwnThenDetailsThenStateThenDefaults) {
    // The stored values all differ, so a state field filled from the wrong key shows up as a wrong
    // number. 42.5 and 12.0 are exact in float and equal the double literals in tail.
    store.SetInt("CoinGame", 250);
    store.SetInt("CurrentLevel", 6);
    store.SetInt("sessionCount", 3);
    store.SetFloat("lastSessionTime", 42.5f);
    store.SetInt("versionCtrl", 7);
    store.SetFloat("onlineTimestamp", 12.0f);
    // The integer 12 becomes the text "12", while the gs_ fields in tail stay numbers.
    const AnalyticsParams details = RUVOAnalytic::CreateDetailParameters({"gd_level"}, {12});
    const json tail = Pairs({{"gd_level", "12"},
                             {"gs_softCurrencyGold", 250},
                             {"gs_reachMaxLevel", 6},
                             {"gs_sessionCount", 3},
                             {"gs_lastSessionTime", 42.5},
                             {"gs_version", 7},
                             {"gs_onlineTimestamp", 12.0}});
    // own holds just the event's own parameters; the loop appends tail. call is deferred so that
    // each event is logged right before its check, while events.back() is still that event.
    struct Row {
        const char* what;
        std::function<void()> call;
        const char* event;
        json own;
    };
    // The four offer box rows share the event name i_offerBox and differ in offerType: the untyped
    // forms send none, the typed form sends Gems after offerResult, and the video form fills in
    // RewardVideo itself. In the game played row the bool true is expected as the number 1.
    const Row rows[] = {
        {"button", [&] { RUVOAnalytic::i_buttonClick(ChannelID::PausePopup, ButtonID::ClosePasePopup, details); },
         "i_button", Pairs({{"sourceID", "PausePopup"}, {"buttonID", "ClosePasePopup"}})},
        {"cashflow by channel",
         [&] {
             RUVOAnalytic::e_inGameCashflow(ChannelID::Shop, GameCurrency::Coin, 500, GameEarnType::Spend, details);
         },
         "e_inGameCashflow", Pairs({{"sourceID", "Shop"}, {"currency", "Coin"}, {"value", 500}, {"type", "Spend"}})},
        {"cashflow by text",
         [&] { RUVOAnalytic::e_inGameCashflow("Daily", GameCurrency::Gems, 5, GameEarnType::Earn, details); },
         "e_inGameCashflow", Pairs({{"sourceID", "Daily"}, {"currency", "Gems"}, {"value", 5}, {"type", "Earn"}})},
        {"game played", [&] { RUVOAnalytic::g_gamePlayed(GameType::Campain, 9, GameResult::Win, true, 2, details); },
         "g_gamePlayed",
         Pairs({{"gameType", "Campain"},
                {"progressionValue", 9},
                {"result", "Win"},
                {"isFirstWin", 1},
                {"totalLoseOnFistWin", 2}})},
        {"offer box", [&] { RUVOAnalytic::i_offerBox("Revive", OfferResult::Declined, details); }, "i_offerBox",
         Pairs({{"offerID", "Revive"}, {"offerResult", "Declined"}})},
        {"offer box custom", [&] { RUVOAnalytic::i_offerBoxCustom("Try", OfferResult::Ignored, details); },
         "i_offerBox", Pairs({{"offerID", "Try"}, {"offerResult", "Ignored"}})},
        {"offer box typed",
         [&] { RUVOAnalytic::i_offerBoxCustom(OfferType::Gems, "X2Dame", OfferResult::UnConditional, details); },
         "i_offerBox", Pairs({{"offerID", "X2Dame"}, {"offerResult", "UnConditional"}, {"offerType", "Gems"}})},
        {"offer box video", [&] { RUVOAnalytic::i_offerBoxRewardVideo("SkipInGame", OfferResult::Timeout, details); },
         "i_offerBox", Pairs({{"offerID", "SkipInGame"}, {"offerResult", "Timeout"}, {"offerType", "RewardVideo"}})},
        {"video ads", [&] { RUVOAnalytic::i_videoAds("ClaimDailyX2", WatchAdResult::Cancel, details); }, "i_videoAds",
         Pairs({{"offerID", "ClaimDailyX2"}, {"result", "Cancel"}})},
    };
    for (const Row& r : rows) {
        r.call();
        json want = r.own;
        for (auto& p : tail) want.push_back(p);
        EXPECT_EQ(analytics->events.back().name, r.event) << r.what;
        EXPECT_EQ(LastParams(), want) << r.what;
        // The trace carries the same event, parameter for parameter.
        json traced = TraceLines("analytics").back();
        EXPECT_EQ(traced["event"], r.event) << r.what;
        EXPECT_EQ(traced["params"], want) << r.what;
    }
}

// Without details the state fields follow directly after the event's own. On an empty store the
// highest level reached falls back to 1, the other state fields to 0.
TEST_F(AnalyticsFixture, OfferBoxRewardVideoOnAFreshStore) {
    RUVOAnalytic::i_offerBoxRewardVideo(ToString(OfferID::CoinRewardInShop), OfferResult::Accepted);
    EXPECT_EQ(LastParams(), Pairs({{"offerID", "CoinRewardInShop"},
                                   {"offerResult", "Accepted"},
                                   {"offerType", "RewardVideo"},
                                   {"gs_softCurrencyGold", 0},
                                   {"gs_reachMaxLevel", 1},
                                   {"gs_sessionCount", 0},
                                   {"gs_lastSessionTime", 0.0},
                                   {"gs_version", 0},
                                   {"gs_onlineTimestamp", 0.0}}));
}

TEST_F(AnalyticsFixture, FirstWinAndLoseCounters) {
    const std::string key = "totalLoseOnFistWinCampain";
    // Looks a name up in the last event at the time of the call. A missing name gives a JSON null,
    // which equals none of the expected values.
    auto field = [&](const std::string& n) {
        for (auto& p : LastParams())
            if (p[0] == n) return p[1];
        return json();
    };
    // Three losses at the highest level reached count towards the first win.
    for (int i = 0; i < 3; ++i) RUVOAnalytic::g_gamePlayed_Lose(GameType::Campain, 8, 8);
    // The second argument is the level played, the third the highest level reached, so 8 and 8
    // counts and three calls make 3. The loss events carry -1, not the running count.
    EXPECT_EQ(store.GetInt(key, 0), 3);
    EXPECT_EQ(field("totalLoseOnFistWin"), -1);
    EXPECT_EQ(field("result"), "Lose");
    EXPECT_EQ(field("isFirstWin"), 0);
    // A loss below the highest level leaves the counter alone.
    RUVOAnalytic::g_gamePlayed_Lose(GameType::Campain, 5, 8);
    EXPECT_EQ(store.GetInt(key, 0), 3);
    EXPECT_EQ(field("totalLoseOnFistWin"), -1);
    // Replaying a won level: not a first win, counter untouched.
    RUVOAnalytic::g_gamePlayed_Win(GameType::Campain, 5, 8);
    EXPECT_EQ(field("isFirstWin"), 0);
    EXPECT_EQ(field("totalLoseOnFistWin"), 0);
    EXPECT_EQ(store.GetInt(key, 0), 3);
    // The first win reports the losses and resets the counter.
    RUVOAnalytic::g_gamePlayed_Win(GameType::Campain, 9, 8);
    // Level 9 is above the best of 8, which makes this a first win. The counter has to be read
    // before it is reset: the event carries 3 and the store then holds 0.
    EXPECT_EQ(field("result"), "Win");
    EXPECT_EQ(field("isFirstWin"), 1);
    EXPECT_EQ(field("totalLoseOnFistWin"), 3);
    EXPECT_EQ(field("progressionValue"), 9);
    EXPECT_EQ(store.GetInt(key, 0), 0);
}

TEST_F(AnalyticsFixture, DetailListsAndMismatchedLengths) {
    EXPECT_EQ(json(Analytics::ParamsJson(RUVOAnalytic::CreateDetailParameters({"gd_level", "gd_live"}, {12, 3}))),
              Pairs({{"gd_level", "12"}, {"gd_live", "3"}}));
    EXPECT_TRUE(RUVOAnalytic::CreateDetailParameters({}, {}).empty());
    test::LogCapture log;
    // Two keys with one value give one parameter; the mismatch is logged as an error, not thrown.
    auto p = RUVOAnalytic::CreateDetailParameters({"gd_level", "gd_Coin"}, {4});
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(log.Has("2 keys but 1 values", LogLevel::Error));
}

TEST_F(AnalyticsFixture, FreeFormEventsAndUserData) {
    AnalyticsService::LogEvent("Ad_Impression_Inter");
    AnalyticsService::LogLevelEvent("AdHeart_", "Level_4");
    AnalyticsService::LogParamEvent("Trial_Skin", "7", "Level_4");
    // The event name is used as given, without the level joined to it. LogParamEvent takes its
    // second argument as the parameter's name, and no state parameters are added, so the last
    // event holds one pair.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Ad_Impression_Inter", "AdHeart_", "Trial_Skin"}));
    EXPECT_EQ(LastParams(), Pairs({{"7", "Level_4"}}));
    EXPECT_TRUE(analytics->events[0].params.empty());

    // The user id is made once, from the fixed alphabet, and kept.
    std::string id = RUVOAnalytic::GetUserId();
    ASSERT_EQ(id.size(), 20u);
    EXPECT_EQ(id.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTabcdefghijklmnopqrst"), std::string::npos);
    // A second call has to return the stored id, since user_id is what ties later events to the
    // same user.
    EXPECT_EQ(RUVOAnalytic::GetUserId(), id);
    EXPECT_EQ(store.GetString("user_id", ""), id);

    RUVOAnalytic::SetGameProgessProperties(4, 6);  // below the best: not set
    EXPECT_TRUE(analytics->properties.empty());
    // A level equal to the best counts as progress, so the property is set, as text.
    RUVOAnalytic::SetGameProgessProperties(6, 6);
    EXPECT_EQ(analytics->properties["gameProgressProperty"], "6");
    analytics->refuseProperties = true;
    test::LogCapture log;
    RUVOAnalytic::SetUserProperties(UserProperties::videoInterestedProperty, true);  // caught, logged
    EXPECT_TRUE(log.Has("user property videoInterestedProperty refused"));
}

TEST_F(AnalyticsFixture, TrackerCountsSessionsAndOnlineMinutes) {
    store.SetInt("sessionCount", 4);
    store.SetFloat("onlineTimestamp", 10.0f);
    RUVOAnalytic* t = RUVOAnalytic::Instance();
    EXPECT_EQ(t->gameObject()->name(), "[RuvoAnalytic]");
    EXPECT_TRUE(t->gameObject()->persistent());
    t->Init();
    t->Init();  // once only
    EXPECT_EQ(store.GetInt("sessionCount", 0), 5);
    EXPECT_EQ(analytics->userId, store.GetString("user_id", ""));
    StepSeconds(61);
    // 61 seconds contain one full minute, which takes the stored 10 to 11.
    EXPECT_FLOAT_EQ(store.GetFloat("onlineTimestamp", 0), 11.0f);
    // Frozen time is not online time.
    engine->clock().timeScale = 0;
    StepSeconds(120);
    EXPECT_FLOAT_EQ(store.GetFloat("onlineTimestamp", 0), 11.0f);
    t->OnApplicationQuit();
    // Unlike the online minutes, the session length goes on while time is frozen: 61 + 120 = 181
    // seconds. The tolerance allows for the sum of the frame steps.
    EXPECT_NEAR(store.GetFloat("lastSessionTime", 0), 181.0f, 0.1f);
}

TEST(DesktopAnalyticsTest, AppendsOneJsonLinePerEventAndRefusesBadPropertyNames) {
    test::TempDir dir;
    {
        // The inner scope ends this object before the files are read and opened again, as at the
        // end of a run.
        DesktopAnalytics a(dir / "analytics.jsonl", dir / "user.json");
        a.LogEvent("i_button", {AnalyticsParameter::Text("sourceID", "Home"), AnalyticsParameter::Int("gs_version", 2),
                                AnalyticsParameter::Double("gs_onlineTimestamp", 1.5)});
        a.LogEvent("LevelStartNew_3", {});
        a.SetUserId("ABC");
        a.SetUserProperty("gameProgressProperty", "6");
        EXPECT_THROW(a.SetUserProperty("7 bad name", "x"), std::invalid_argument);
    }
    auto lines = test::ReadJsonLines(dir / "analytics.jsonl");
    // Two events give two lines; the user id and the property go to user.json and add none here.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].dump(),
              R"({"event":"i_button","params":[["sourceID","Home"],["gs_version",2],["gs_onlineTimestamp",1.5]]})");
    EXPECT_EQ(lines[1].dump(), R"({"event":"LevelStartNew_3","params":[]})");
    // A later run appends and remembers the user.
    DesktopAnalytics again(dir / "analytics.jsonl", dir / "user.json");
    again.LogEvent("e", {});
    EXPECT_EQ(test::ReadJsonLines(dir / "analytics.jsonl").size(), 3u);
    auto user = json::parse(std::ifstream(dir / "user.json"));
    // The second object set neither value, so both come from what the first one saved.
    EXPECT_EQ(user["user_id"], "ABC");
    EXPECT_EQ(user["properties"]["gameProgressProperty"], "6");
}
