// The level maps: locks, the flag and the scroll for the stored progress, and what starting
// a level from a map does to the progress.
#include "engine/ui/RectTransform.hpp"
#include "game/meta/MapLevelSelecting.hpp"
#include "game/meta/SelectLevel.hpp"
#include "tests/game/meta/HomeFixture.hpp"

namespace pk::test {
namespace {

// u is a level index from 0, and maxLevel names the map by its last level: 30 for levels 1 to 30,
// 60 for 31 to 60.
TEST(MapScroll, FollowsTheTableOfEachMap) {
    struct Case {
        int u, maxLevel;
        float x;
    };
    // The rows sit on both sides of each limit. Between the limits the map moves 100 units a
    // level: on map 30, u 11 gives 600 and u 15 gives 600 - 4 * 100 = 200. Up to u 10 and from u
    // 23 it rests at an edge, 781 or -781; on map 60 the edges are 806, up to u 40, and -806, from
    // u 52.
    for (Case c : {Case{0, 30, 781}, Case{10, 30, 781}, Case{11, 30, 600}, Case{15, 30, 200}, Case{22, 30, -500},
                   Case{23, 30, -781}, Case{29, 30, -781}, Case{0, 60, 806}, Case{40, 60, 806}, Case{41, 60, 421},
                   Case{45, 60, 21}, Case{51, 60, -579}, Case{52, 60, -806}})
        EXPECT_FLOAT_EQ(MapLevelSelecting::ScrollX(c.u, c.maxLevel), c.x) << "u " << c.u << " on map " << c.maxLevel;
}

// The child is the level's place on its map plus 2: u 45 on map 60 gives 45 - 30 + 2 = 17. One
// step past the last level the flag stays on the last button, so u 30 on map 30 gives 31, not 32,
// and u 31 gives -1. A u below the map's first level gives -1 too.
TEST(MapFlag, MarksAButtonOfItsMapOrNone) {
    struct Case {
        int u, maxLevel, child;  // -1: hidden
    };
    const int children = 32;  // two others, then 30 buttons
    for (Case c :
         {Case{0, 30, 2}, Case{15, 30, 17}, Case{29, 30, 31}, Case{30, 30, 31}, Case{31, 30, -1}, Case{29, 60, -1},
          Case{30, 60, 2}, Case{31, 60, 3}, Case{45, 60, 17}, Case{59, 60, 31}, Case{60, 60, 31}, Case{61, 60, -1}})
        EXPECT_EQ(MapLevelSelecting::FlagChild(c.u, c.maxLevel, children), c.child)
            << "u " << c.u << " on map " << c.maxLevel;
    // The two children are the two others here, so there is nothing to mark.
    EXPECT_EQ(MapLevelSelecting::FlagChild(5, 30, 2), -1);  // a map without buttons
}

struct Maps : HomeFixture {
    std::string MapPath(const char* map) { return std::string("MenuCanvas/LevelMap/") + map + "Map/View/Content/"; }
    // Home has to run first, as the path starts on the title page. A failed ASSERT leaves this
    // helper only: the failure is recorded and the calling test runs on.
    void OpenMap(const char* card) {
        ASSERT_TRUE(Click("MenuCanvas/GameTitle/LevelsBtn"));
        Seconds(0.5f);
        ASSERT_TRUE(Click(std::string("MenuCanvas/LevelMap/Chooser/") + card));
        Frames(3);
    }
    // Null when the object is absent or inactive.
    RectTransform* Rect(const std::string& path) {
        GameObject* go = Find(path);
        return go ? go->GetComponent<RectTransform>() : nullptr;
    }
};

TEST_F(Maps, CurrentLevelFourOpensLevelsOneToFive) {
    GameData::SetCurrentLevel(4);
    Home();
    OpenMap("JungleCard");
    for (int lv = 1; lv <= 30; ++lv) {
        GameObject* button = Find(MapPath("Jungle") + "Buttons/lv" + std::to_string(lv));
        ASSERT_NE(button, nullptr) << lv;
        auto* sel = button->GetComponent<SelectLevel>();
        // Index 4 is lv5: it is the current one, those before it are open, and lv6 is the first
        // with a lock.
        EXPECT_EQ(sel->lockObj->activeSelf(), lv >= 6) << lv;
        EXPECT_EQ(sel->currentObj->activeSelf(), lv == 5) << lv;
        EXPECT_EQ(sel->comingObj->activeSelf(), lv > 12) << lv;  // the game has 12 levels so far
    }
    // A locked level does nothing.
    ASSERT_TRUE(Click(MapPath("Jungle") + "Buttons/lv6"));
    Seconds(1);
    EXPECT_EQ(engine->scenes().activeScene().name, "Main_Menu");
    // The first section is open, the later ones still under their clouds.
    EXPECT_FALSE(Find(MapPath("Jungle") + "Section1/Clouds"));
    // Find returns active objects only, so a result means that the clouds are still shown.
    EXPECT_TRUE(Find(MapPath("Jungle") + "Section2/Clouds"));
    EXPECT_TRUE(Find(MapPath("Jungle") + "Section3/Clouds"));
}

TEST_F(Maps, FlagAndScrollFollowTheProgressOnBothMaps) {
    struct Case {
        int u;
        const char* card;
        const char* map;
        float x;
        // The level number on the flagged button, counted from 1: u 15 gives 16. With u 30 the
        // Jungle map keeps its last level, 30, and the Factory map marks its first, 31.
        int flagLevel;
    };
    for (Case c : {Case{15, "JungleCard", "Jungle", 200, 16}, Case{45, "FactoryCard", "Factory", 21, 46},
                   Case{30, "JungleCard", "Jungle", -781, 30}, Case{30, "FactoryCard", "Factory", 806, 31}}) {
        // GoogleTest sets the fixture up once per test, so each row rebuilds it by hand; the
        // progress is stored after that and before the map opens.
        TearDown();
        SetUp();
        GameData::SetCurrentLevel(c.u);
        Home();
        OpenMap(c.card);
        EXPECT_FLOAT_EQ(Rect(MapPath(c.map))->anchoredPosition.x, c.x) << c.u;
        RectTransform* flag = Rect(MapPath(c.map) + "Flag");
        ASSERT_NE(flag, nullptr) << c.u;
        GameObject* buttons = Find(MapPath(c.map) + "Buttons");
        // Levels 1 (or 31) onwards are children 2 onwards.
        size_t child = static_cast<size_t>(c.flagLevel - (c.flagLevel > 30 ? 30 : 0) + 1);
        // Level 46 is child 46 - 30 + 1 = 17; the name check below confirms that the index hit the
        // right button.
        GameObject* marked = buttons->transform()->children()[child]->gameObject();
        EXPECT_EQ(marked->name(), "lv" + std::to_string(c.flagLevel)) << c.u;
        Vec2 above = marked->GetComponent<RectTransform>()->anchoredPosition + Vec2{0, -50};
        EXPECT_EQ(flag->anchoredPosition, above) << c.u;
    }
}

TEST_F(Maps, AReplayedLevelStartsAfreshAndLeavesTheProgressAlone) {
    GameData::SetCurrentLevel(5);
    GameData::SetmaxReachedLevel(5);
    // Otherwise the map would open the intro before the level.
    GameData::SetWatchedIntro(true);
    // What another level's attempt left behind must not carry into the chosen one.
    LevelManager::currentPos = {42, 0.6f};
    // Static like currentPos, so it outlives a scene change unless starting a level resets it.
    LevelManager::coinReward = 900;
    Home();
    OpenMap("JungleCard");
    ASSERT_TRUE(Click(MapPath("Jungle") + "Buttons/lv2"));
    ASSERT_TRUE(WaitForScene("Level_02"));
    // back() is the newest start line, the one of the level just loaded.
    EXPECT_EQ(Lines("level", "event", "start").back()["respawn"], false);
    EXPECT_EQ(LevelManager::Instance()->score, 0);
    EXPECT_EQ(PlayedLevel::Get(), 1);

    LevelManager::Instance()->Completed();
    Seconds(1);
    // The win was at index 1, behind the stored 5, so neither value moves.
    EXPECT_EQ(GameData::CurrentLevel(), 5);
    EXPECT_EQ(GameData::maxReachedLevel(), 5);
    ASSERT_TRUE(Click("CompletedPage/Content/Card/Buttons/NextBtn"));
    ASSERT_TRUE(WaitForScene("Level_06"));  // on with the player's own level
    EXPECT_EQ(PlayedLevel::Get(), 5);
}

TEST_F(Maps, TheEndPagesReplayAfterAWinPlaysTheSameLevelAgain) {
    GameData::SetWatchedIntro(true);
    Home();
    OpenMap("JungleCard");
    ASSERT_TRUE(Click(MapPath("Jungle") + "Buttons/lv1"));
    ASSERT_TRUE(WaitForScene("Level_01"));
    LevelManager::Instance()->Completed();
    Seconds(1);
    ASSERT_EQ(GameData::CurrentLevel(), 1);  // the current level was won: the progress moves on
    ASSERT_TRUE(Click("CompletedPage/Content/Card/Buttons/ReplayBtn"));
    ASSERT_TRUE(WaitForScene("Level_01"));
    // The replay still plays index 0 while the progress is at 1, so this win is behind it and
    // changes nothing.
    LevelManager::Instance()->Completed();
    Seconds(1);
    EXPECT_EQ(GameData::CurrentLevel(), 1);  // and only once
}

TEST_F(Maps, ALevelStillToComeLoadsNothing) {
    GameData::SetCurrentLevel(20);  // past the game's levels (a developer's setting)
    GameData::SetWatchedIntro(true);
    Home();
    OpenMap("JungleCard");
    // Progress 20 unlocks lv13, so the lock is not what stops it: the game has levels 1 to 12 and
    // answers with a toast.
    ASSERT_TRUE(Click(MapPath("Jungle") + "Buttons/lv13"));
    Seconds(2);
    EXPECT_EQ(engine->scenes().activeScene().name, "Main_Menu");
    EXPECT_EQ(Toasts(), std::vector<std::string>{"COMING SOON"});
}

TEST_F(Maps, EachMapGoesBackToTheChooser) {
    Home();
    OpenMap("FactoryCard");
    ASSERT_TRUE(Find("MenuCanvas/LevelMap/FactoryMap"));
    // Each press goes back one layer: from the map to the chooser, then to the title page.
    Tap("escape");
    EXPECT_TRUE(Find("MenuCanvas/LevelMap/Chooser"));
    EXPECT_FALSE(Find("MenuCanvas/LevelMap/FactoryMap"));
    Tap("escape");
    Seconds(0.5f);
    EXPECT_EQ(CurrentPage(), "GameTitle");
}

}  // namespace
}  // namespace pk::test
