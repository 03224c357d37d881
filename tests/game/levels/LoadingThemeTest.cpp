// The loading screen's look follows the catalogue entry's typeMap when it has one and the
// scene-number rule when it does not; the catalogue file keeps typeMap through a save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BuildPaths.hpp"
#include "engine/core/Engine.hpp"
#include "engine/run/Prefs.hpp"
#include "engine/store/MemoryStore.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "game/core/GameData.hpp"
#include "game/core/LevelProgress.hpp"
#include "game/core/LoadingScene.hpp"
#include "game/core/TalvorSceneManager.hpp"
#include "tests/app/RunHelpers.hpp"
#include "tests/support/TestRun.hpp"

namespace pk::test {
namespace {

// One loading-screen case: a scene name, the entry's typeMap, where an empty value means the entry
// has none, and whether the jungle look is expected.
struct ThemeRow {
    const char* scene;
    std::optional<LevelTheme> typeMap;
    bool jungle;
};

// 70 and 71 sit on either side of the number rule's limit. Level_11 with Factory and Level_71 with
// Jungle show that typeMap wins over the number in both directions.
const ThemeRow kThemes[] = {
    {"Level_11", LevelTheme::Factory, false},  // a factory level among the jungle numbers
    {"Level_11", std::nullopt, true},          // no typeMap: 11 <= 70
    {"Level_70", std::nullopt, true},         {"Level_71", std::nullopt, false}, {"Level_71", LevelTheme::Jungle, true},
};

// The real loading-screen scene, opened for catalogue entry 0 as the only entry.
TEST(LoadingTheme, TheLoadingScreenShowsTheEntrysTypeMapElseTheNumberRule) {
    for (const ThemeRow& row : kThemes) {
        SCOPED_TRACE(std::string(row.scene) + (row.typeMap ? std::string(" ") + LevelThemeName(*row.typeMap) : ""));
        TestRun run;
        {
            // A new engine for each row keeps the previous row's loading screen and catalogue out
            // of this one. It is destroyed before run, which was declared first.
            Engine engine(PK_CONTENT_DIR);
            engine.scenes().LoadBuildList();
            engine.AddSystem(std::make_unique<TweenSystem>());
            GameObject* holder = engine.CreateObject("Catalogue");
            // The catalogue has to survive the scene load below, because the loading screen takes
            // its entry from it.
            engine.DontDestroyOnLoad(holder);
            auto* catalogue = holder->AddComponent<TalvorSceneManager>();
            LevelProgress entry;
            entry.scene = row.scene;
            entry.typeMap = row.typeMap;
            catalogue->levelSceneData.levels = {entry};
            // Index 0 is the only entry, so the row's scene and typeMap decide the look.
            GameData::SetCurrentLevel(0);
            std::string err;
            ASSERT_TRUE(engine.scenes().LoadNow("LoadingScreen", &err)) << err;
            engine.Frame(1.0f / 60);
            LoadingScene* screen = LoadingScene::Instance();
            // Stops the row if a reference is not linked, since the checks below go through all
            // four.
            ASSERT_TRUE(screen->bgrJungle && screen->bgrFactorry && screen->barJgl && screen->barFtr);
            // Background and bar must change together, with the other theme's pair off, so a mixed
            // look fails.
            EXPECT_EQ(screen->bgrJungle->activeSelf(), row.jungle);
            EXPECT_EQ(screen->barJgl->activeSelf(), row.jungle);
            EXPECT_EQ(screen->bgrFactorry->activeSelf(), !row.jungle);
            EXPECT_EQ(screen->barFtr->activeSelf(), !row.jungle);
        }
    }
}

TEST(LoadingTheme, TheCatalogueReadsAndKeepsTypeMapAndRefusesAnUnknownOne) {
    std::string dir = FreshDir("catalogue_theme");
    std::string path = dir + "/LevelProgress.json";
    // Only the second entry has a typeMap, so the test can tell a missing value from a kept one.
    std::ofstream(path) << R"({"iconCoin": "ui/dot_done", "levels": [
        {"scene": "Level_01", "levelType": "Coin", "iconLevel": "a", "customIcon": false},
        {"scene": "Level_02", "levelType": "Boss", "iconLevel": "b", "customIcon": true, "typeMap": "Factory"}]})";
    LevelProgressData data;
    std::string err;
    ASSERT_TRUE(data.Load(path, err)) << err;
    ASSERT_EQ(data.levels.size(), 2u);
    EXPECT_FALSE(data.levels[0].typeMap.has_value());
    EXPECT_EQ(data.levels[1].typeMap, LevelTheme::Factory);

    ASSERT_TRUE(data.Save(path, err)) << err;
    std::string saved = ReadFile(path);
    // The first and last positions are equal when the word occurs once, but also when it is
    // absent. The reload below settles which, as levels[1] must still be Factory.
    EXPECT_EQ(saved.find("typeMap"), saved.rfind("typeMap")) << "only the entry that had it gets it:\n" << saved;
    LevelProgressData again;
    ASSERT_TRUE(again.Load(path, err)) << err;
    EXPECT_FALSE(again.levels[0].typeMap.has_value());
    EXPECT_EQ(again.levels[1].typeMap, LevelTheme::Factory);

    // Both values are pasted in as raw JSON: a string that names no theme, and a number where a
    // name belongs.
    for (const char* bad : {R"("Desert")", "1"}) {
        std::ofstream(path) << R"({"levels": [{"scene": "Level_01"}, {"scene": "Level_02", "typeMap": )" << bad
                            << "}]}";
        LevelProgressData refused;
        EXPECT_FALSE(refused.Load(path, err));
        // The bad value is in the second entry, so the message has to give index 1 and not just
        // the first entry or the file.
        EXPECT_NE(err.find("object \"levels[1]\": field \"typeMap\""), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace pk::test
