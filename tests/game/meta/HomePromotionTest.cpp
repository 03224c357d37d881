// The home page's other games: the bar's tiles from the built-in list, their store pages, the
// publisher's list and the featured game's full-screen view.
#include "engine/ui/Button.hpp"
#include "game/services/MoreGameFullManager.hpp"
#include "game/services/MoregameItemUi.hpp"
#include "game/services/MoregameManager.hpp"
#include "tests/game/meta/HomeFixture.hpp"

namespace pk::test {
namespace {

// Adds lookups for the tiles of the games bar and for the addresses the game asked the device to
// open.
struct HomePromotion : HomeFixture {
    // Null when either the tile or its component is missing, which the tests assert on before
    // using it.
    MoregameItemUi* TileAt(const std::string& name) {
        GameObject* go = Find("MenuCanvas/GameTitle/MoreGamesBar/" + name);
        return go ? go->GetComponent<MoregameItemUi>() : nullptr;
    }
    // Addresses come in the order they were opened, so a test can compare a whole sequence of
    // clicks.
    std::vector<std::string> Opened() const {
        std::vector<std::string> out;
        for (auto& l : Lines("open_url")) out.push_back(l["url"]);
        return out;
    }
};

TEST_F(HomePromotion, TheHomePageShowsTheBuiltInGamesAndOpensTheirStorePages) {
    Home();
    MoregameItemUi* featured = TileAt("FeaturedTile");
    MoregameItemUi* first = TileAt("Tile1");
    MoregameItemUi* second = TileAt("Tile2");
    ASSERT_TRUE(featured && first && second);
    // Each tile's game data must be filled in before the names below are read through it.
    ASSERT_TRUE(featured->Infor && first->Infor && second->Infor);
    EXPECT_EQ(featured->Infor->GameName, "Lantern Lake");
    EXPECT_EQ(featured->Shown(), "promo/game_lantern_lake");
    EXPECT_NE(first->Infor->GameName, second->Infor->GameName);
    // Searching backwards from position 0 can only match at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(first->Shown().rfind("promo/game_", 0), 0u);

    ASSERT_TRUE(Click("MenuCanvas/GameTitle/MoreGamesBar/Tile1"));
    ASSERT_TRUE(Click("MenuCanvas/GameTitle/MoreGamesBar/MoreBtn"));
    // The package is taken from the tile's own link, so the test holds whichever built-in game the
    // first tile shows.
    const std::string package = MoregameManager::GetPackage(first->Infor->GameLink);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"https://play.google.com/store/apps/details?id=" + package,
                                                  "market://search?q=pub%3AOrrin%20Labs"}));
    // The first run of the game never shows the full-screen view.
    Seconds(3);
    // Three seconds is longer than the two after which the next test finds the view open.
    EXPECT_EQ(engine->FindObjectOfType<MoreGameFullManager>(), nullptr);
}

TEST_F(HomePromotion, OnALaterRunTheFeaturedGameComesFullScreenOnceAndClosesAfterItsDelay) {
    // Stored before the home page loads, so that this counts as a later run.
    store.SetInt("FirstOpenMoreGame", 1);
    Home();
    Seconds(2);
    MoreGameFullManager* view = engine->FindObjectOfType<MoreGameFullManager>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->closeBtn.Get(), nullptr);
    EXPECT_FALSE(view->closeBtn->gameObject()->activeSelf());  // not yet closable
    // The close button is hidden at two seconds and must be clickable at about five.
    Seconds(3);
    ASSERT_TRUE(Click("MoreGameFull/Frame/CloseBtn"));
    Frames(2);
    EXPECT_EQ(engine->FindObjectOfType<MoreGameFullManager>(), nullptr);

    // Home again later in the run: not a second time.
    Load("Main_Menu");
    Seconds(3);
    EXPECT_EQ(engine->FindObjectOfType<MoreGameFullManager>(), nullptr);
    int shows = 0;
    // Adds 1 for each event that matches both names. The event name is tested first, so the first
    // parameter is read only from events of that name.
    for (auto& e : analytics->events) shows += e.name == "MorgameAPI" && e.params[0].name == "FullShow";
    EXPECT_EQ(shows, 1);
}

}  // namespace
}  // namespace pk::test
