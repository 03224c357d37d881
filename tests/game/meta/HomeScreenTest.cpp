// The home screen: the first and later visits of a run, the advert offers, the lives refill,
// the best times and the ways back from every page.
#include "engine/ui/Label.hpp"
#include "game/level/LevelTimes.hpp"
#include "game/meta/LeaderBoard.hpp"
#include "game/meta/UIController.hpp"
#include "tests/game/meta/HomeFixture.hpp"

namespace pk::test {
namespace {

std::string TextAt(HomeFixture& f, const std::string& path) {
    GameObject* go = f.Find(path);
    Label* l = go ? go->GetComponent<Label>() : nullptr;
    return l ? l->displayedText() : "<none>";
}

TEST_F(HomeFixture, FirstVisitOfARunOpensTheDefaultPageLaterOnesGameTitle) {
    Services(Ads::Granted);
    Load("Main_Menu");
    EXPECT_EQ(CurrentPage(), "StartPage");
    // The first visit clears this flag, and that is why the second load below skips the start
    // page.
    EXPECT_FALSE(UIController::fistOpen());
    ASSERT_TRUE(Click("MenuCanvas/StartPage/StartBtn"));
    Frames(2);
    EXPECT_EQ(CurrentPage(), "GameTitle");

    Load("Main_Menu");  // back home later in the same run
    EXPECT_EQ(CurrentPage(), "GameTitle");
    EXPECT_TRUE(Find("MenuCanvas/GameTitle/PlayBtn") != nullptr);
    EXPECT_EQ(TextAt(*this, "MenuCanvas/GameTitle/CoinAdsBtn/Amount"), "1000");
}

const char* const kNoAdvert = "Video Ads are unavailable at the moment";

// One advert offer and its outcome. Each case starts with 50 coins and 1 life, so coins and lives
// are totals and not the amounts granted.
struct OfferCase {
    const char* name;
    const char* button;
    HomeFixture::Ads ads;
    int coins, lives;  // after the offer
    std::vector<std::string> toasts;
};
// Makes GoogleTest print a case by its name.
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

struct AdvertOffers : HomeFixture, ::testing::WithParamInterface<OfferCase> {};

TEST_P(AdvertOffers, GrantOnlyAFinishedVideo) {
    const OfferCase& c = GetParam();
    // Stored before the home page opens, so the displays start from these values.
    GameData::SetCoin(50);
    GameData::SetLives(1);
    Home(c.ads);
    ASSERT_TRUE(Click(std::string("MenuCanvas/GameTitle/") + c.button));
    // Twelve frames, enough for a granted advert to pay and for the displays to follow.
    Seconds(0.2f);
    EXPECT_EQ(GameData::Coin(), c.coins);
    EXPECT_EQ(GameData::Lives(), c.lives);
    EXPECT_EQ(Toasts(), c.toasts);
    // The displays show what is stored (the lives display counts the life being played).
    EXPECT_EQ(TextAt(*this, "MenuCanvas/GameTitle/Coins/Value"), std::to_string(c.coins));
    // Three stored lives are shown as 4.
    EXPECT_EQ(TextAt(*this, "MenuCanvas/GameTitle/Lives/Value"), std::to_string(c.lives + 1));
}

// Finished videos give 50 + 1000 = 1050 coins or 1 + 2 = 3 lives. Without a service the totals
// stay and a toast says so; without an answer the totals stay and there is no toast.
INSTANTIATE_TEST_SUITE_P(
    Offers, AdvertOffers,
    ::testing::Values(
        OfferCase{"CoinsFinished", "CoinAdsBtn", HomeFixture::Ads::Granted, 1050, 1, {"You Got 1000 Gold"}},
        OfferCase{"CoinsUnavailable", "CoinAdsBtn", HomeFixture::Ads::Refused, 50, 1, {kNoAdvert}},
        OfferCase{"CoinsNoAnswer", "CoinAdsBtn", HomeFixture::Ads::Held, 50, 1, {}},
        OfferCase{"LivesFinished", "LifeAdsBtn", HomeFixture::Ads::Granted, 50, 3, {"You Got 2 Live"}},
        OfferCase{"LivesUnavailable", "LifeAdsBtn", HomeFixture::Ads::Refused, 50, 1, {kNoAdvert}},
        OfferCase{"LivesNoAnswer", "LifeAdsBtn", HomeFixture::Ads::Held, 50, 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomeFixture, AnAdvertThatAnswersLateStillPaysAndOneClosedEarlyDoesNot) {
    Home(Ads::Held);
    ASSERT_TRUE(Click("MenuCanvas/GameTitle/CoinAdsBtn"));
    Seconds(3);
    // Waiting alone pays nothing: the reward depends on the answer.
    EXPECT_EQ(GameData::Coin(), 0);
    AnswerHeldAdvert(false);  // closed before the end
    EXPECT_EQ(GameData::Coin(), 0);
    // A second click after the early close shows that the offer can be taken again, and this time
    // the video is finished.
    ASSERT_TRUE(Click("MenuCanvas/GameTitle/CoinAdsBtn"));
    AnswerHeldAdvert(true);
    Frames(2);
    EXPECT_EQ(GameData::Coin(), 1000);
}

TEST_F(HomeFixture, RefillPageGivesOneLifeForAVideoAndShowsTheStoredLives) {
    GameData::SetLives(2);
    Home(Ads::Granted);
    ASSERT_TRUE(Click("MenuCanvas/GameTitle/Lives/Plus"));
    Seconds(0.5f);
    EXPECT_EQ(CurrentPage(), "RefillPage");
    // This page shows the stored number as it is, without the extra life the home page's display
    // adds.
    EXPECT_EQ(TextAt(*this, "MenuCanvas/RefillPage/Panel/BigHeart/Count"), "2");
    ASSERT_TRUE(Click("MenuCanvas/RefillPage/Panel/RefillBtn"));
    Frames(2);
    EXPECT_EQ(GameData::Lives(), 3);
    EXPECT_EQ(TextAt(*this, "MenuCanvas/RefillPage/Panel/BigHeart/Count"), "3");
    EXPECT_EQ(Toasts(), std::vector<std::string>{"You Got 1 Life"});
    // Called directly with another id: the lives stay at 3, so only the button's own id leads to
    // the video.
    UIController::Instance()->OnPressRefill(1);  // the other refill ids only click
    EXPECT_EQ(GameData::Lives(), 3);
}

TEST_F(HomeFixture, EveryPageGoesBackByItsButtonAndByTheBackKey) {
    // Paths in open are relative to the home page, while close is a full path from the canvas.
    struct Case {
        const char* open;   // a button of the home page
        const char* page;   // the page it opens
        const char* close;  // its way back
    };
    Home(Ads::Granted);
    for (Case c : {Case{"SettingsBtn", "SettingPage", "MenuCanvas/SettingPage/Panel/Close"},
                   Case{"Lives/Plus", "RefillPage", "MenuCanvas/RefillPage/Panel/Close"},
                   Case{"ShopBtn", "ShopPage", "MenuCanvas/ShopPage/Panel/Close"},
                   Case{"LevelsBtn", "LevelMap", "MenuCanvas/LevelMap/Chooser/BackBtn"}}) {
        // Each of the four pages is opened twice, so both ways back are tried from the same
        // starting point. The loop relies on every round ending on GameTitle, where the next
        // button is.
        for (bool byKey : {false, true}) {
            ASSERT_TRUE(Click(std::string("MenuCanvas/GameTitle/") + c.open)) << c.page;
            Seconds(0.5f);
            ASSERT_EQ(CurrentPage(), c.page);
            if (byKey)
                Tap("escape");
            else
                ASSERT_TRUE(Click(c.close)) << c.page;
            Seconds(0.5f);
            EXPECT_EQ(CurrentPage(), "GameTitle") << c.page << (byKey ? " by the back key" : " by its button");
        }
    }
    // The rate page is reached from the settings and leads back home.
    ASSERT_TRUE(Click("MenuCanvas/GameTitle/SettingsBtn"));
    Seconds(0.5f);
    ASSERT_TRUE(Click("MenuCanvas/SettingPage/Panel/RateBtn"));
    Seconds(0.5f);
    // The page's name is "rate", although its object in the scene is called RatePage.
    ASSERT_EQ(CurrentPage(), "rate");
    Tap("escape");
    Seconds(0.5f);
    EXPECT_EQ(CurrentPage(), "GameTitle");
    // Leaving by the back key does not count as having rated.
    EXPECT_FALSE(GameData::Rated());
}

TEST_F(HomeFixture, RatingOpensTheStorePageAndSharingSendsTheInvitation) {
    Home(Ads::Granted);
    ASSERT_TRUE(Click("MenuCanvas/GameTitle/SettingsBtn"));
    Seconds(0.5f);
    ASSERT_TRUE(Click("MenuCanvas/SettingPage/Panel/ShareBtn"));
    // The count is asserted first because the entry is read by index right after.
    ASSERT_EQ(run.context.deviceLog().shared.size(), 1u);
    EXPECT_EQ(run.context.deviceLog().shared[0].text,
              "Play game Pebble Knight Online with me: "
              "https://play.google.com/store/apps/details?id=com.orrinlabs.pebbleknight");
    ASSERT_TRUE(Click("MenuCanvas/SettingPage/Panel/RateBtn"));
    Seconds(0.5f);
    ASSERT_TRUE(Click("MenuCanvas/RatePage/Panel/RateBtn"));
    Seconds(0.5f);
    EXPECT_TRUE(GameData::Rated());
    EXPECT_EQ(GameData::Coin(), 0);  // the menu's rate page pays nothing
    EXPECT_EQ(CurrentPage(), "GameTitle");
    auto opened = Lines("open_url");
    // Exactly one address was opened, by the rating; sharing goes to the device's share log and
    // opens no page.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["url"], "market://details?id=com.orrinlabs.pebbleknight");
}

TEST_F(HomeFixture, BestTimesListEveryLevelWithTheStoredTime) {
    // Recorded before the list opens, so Row2 has a time to show while Row1 has none.
    LevelTimes::Record("Level_02", 65.34f);
    EXPECT_FALSE(LevelTimes::Record("Level_02", 70));  // only a better time is kept
    Home(Ads::Granted);
    ASSERT_TRUE(Click("MenuCanvas/GameTitle/LeaderBoardBtn"));
    Seconds(0.5f);
    const std::string rows = "MenuCanvas/LeaderBoard/Panel/List/Rows/";
    EXPECT_EQ(TextAt(*this, rows + "Row1/Time"), "--:--");
    EXPECT_EQ(TextAt(*this, rows + "Row2/Level"), "LEVEL 2");
    // 65.34 s is one minute and 5.34 s, shown to a tenth with the seconds padded to two digits.
    EXPECT_EQ(TextAt(*this, rows + "Row2/Time"), "1:05.3");
    // One level with a time out of the twelve listed.
    EXPECT_EQ(TextAt(*this, "MenuCanvas/LeaderBoard/Panel/Summary"), "1 / 12");
    Tap("escape");
    Seconds(0.5f);
    EXPECT_FALSE(Find("MenuCanvas/LeaderBoard"));
    EXPECT_EQ(CurrentPage(), "GameTitle");
    // Rounding comes before the split into minutes: 59.96 becomes 60.0 and carries over, so the
    // result is never "0:60.0".
    EXPECT_EQ(LeaderBoard::FormatTime(59.96f), "1:00.0");
}

TEST_F(HomeFixture, PlayStartsTheCurrentLevelAfresh) {
    // Levels are counted from 0 here, so 2 is Level_03.
    GameData::SetCurrentLevel(2);
    // Stands in for a position and coins left over from earlier play. Pressing Play must drop
    // both, or the level would begin at x 30 with 700 already scored.
    LevelManager::currentPos = {30, 0.6f};
    LevelManager::coinReward = 700;
    Home(Ads::Granted);
    ASSERT_TRUE(Click("MenuCanvas/GameTitle/PlayBtn"));
    ASSERT_TRUE(WaitForScene("Level_03")) << engine->scenes().activeScene().name;
    // The last start line is the level just opened, and it must not be marked as a respawn.
    EXPECT_EQ(Lines("level", "event", "start").back()["respawn"], false);
    EXPECT_EQ(LevelManager::Instance()->score, 0);
}

}  // namespace
}  // namespace pk::test
