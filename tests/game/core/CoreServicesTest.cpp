/*
 * Exercises the game's core services one by one: singletons, page switching, sound and music, the
 * level catalogue, level choice and the loading screen. Tests create the component they need on a
 * plain object, run frames where its behaviour depends on time or on Start, and check its state,
 * the recorded plays or the log. Some services keep static state shared by the whole process,
 * which tests set or clear themselves before relying on it.
 */
#include <algorithm>

#include "CoreFixture.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/ChangeLevel.hpp"
#include "game/core/GameData.hpp"
#include "game/core/LoadingScene.hpp"
#include "game/core/LoadingSceneManager.hpp"
#include "game/core/PageHooks.hpp"
#include "game/core/TalvorSceneManager.hpp"
#include "game/core/UIManager.hpp"
#include "game/meta/SelectLevel.hpp"
#include "game/services/SDK.hpp"

using namespace pk;
using pk::GameTool::AudioManager;
using pk::GameTool::UIManager;

using CoreTest = pk::test::CoreFixture;

TEST_F(CoreTest, SingletonKeepsTheFirstAndCreatesAMissingOneWithAnError) {
    auto* a = engine->CreateObject("A")->AddComponent<TalvorSceneManager>();
    GameObject* bObj = engine->CreateObject("B");
    bObj->AddComponent<TalvorSceneManager>();
    // The duplicate is gone once a frame has run, so the checks come after it.
    Frames(1);
    EXPECT_EQ(TalvorSceneManager::Instance(), a);
    EXPECT_EQ(bObj->GetComponent<TalvorSceneManager>(), nullptr);  // its component went, the object stays
    EXPECT_FALSE(bObj->destroyed());
}

TEST_F(CoreTest, PageSwitchKeepsFrozenAndIgnoredPanels) {
    GameObject* root = engine->CreateObject("UI");
    auto panel = [&](const char* n) {
        GameObject* go = engine->CreateObject(n, root->transform());
        return go->AddComponent<UIPanel>();
    };
    UIPanel *game = panel("Game"), *pause = panel("Pause"), *hud = panel("Hud"), *toast = panel("Toast");
    hud->freez = true;
    // The pages are filled in after the component is added but before the first frame, in time for
    // Start to show the default page.
    auto* ui = root->AddComponent<UIManager>();
    GameTool::Page p1;
    p1.name = "GamePage";
    p1.panels = {Ref<UIPanel>(game), Ref<UIPanel>(hud)};
    p1.default_page = true;
    GameTool::Page p2;
    p2.name = "PausePage";
    p2.panels = {Ref<UIPanel>(pause)};
    p2.ignoring_panels = {Ref<UIPanel>(toast)};
    p2.show_banner = true;
    ui->pages = {p1, p2};
    std::vector<bool> banner;
    std::vector<std::string> shown;
    GameTool::PageHooks::Current().banner = [&](bool b) { banner.push_back(b); };
    GameTool::PageHooks::Current().shown = [&](const std::string& n) { shown.push_back(n); };
    // The toast is on although GamePage neither lists nor ignores it, so showing that page must
    // switch it off.
    toast->gameObject()->SetActive(true);
    Frames(1);  // Start: the default page, immediately
    EXPECT_EQ(ui->GetCurrentPage(), "GamePage");
    EXPECT_TRUE(game->gameObject()->activeSelf());
    EXPECT_FALSE(pause->gameObject()->activeSelf());
    EXPECT_FALSE(toast->gameObject()->activeSelf());
    // Switched on again so that the next change can show the opposite: PausePage ignores the toast
    // and leaves it alone.
    toast->gameObject()->SetActive(true);
    ui->ShowPage("PausePage");
    EXPECT_TRUE(pause->gameObject()->activeSelf());
    EXPECT_FALSE(game->gameObject()->activeSelf());
    EXPECT_TRUE(hud->gameObject()->activeSelf());    // frozen
    EXPECT_TRUE(toast->gameObject()->activeSelf());  // ignored by this page
    ui->ShowPage("PausePage");                       // already there: nothing
    // An unknown name is passed over too; the two lists below would otherwise hold more than two
    // entries.
    ui->ShowPage("NoSuchPage");
    // One entry per page shown: GamePage leaves show_banner at its default and reports false,
    // PausePage sets it and reports true.
    EXPECT_EQ(banner, (std::vector<bool>{false, true}));
    EXPECT_EQ(shown, (std::vector<std::string>{"GamePage", "PausePage"}));
    ui->ShowPreviousPage();
    EXPECT_EQ(ui->GetCurrentPage(), "GamePage");
    // Going back is a normal page change, so the page just left becomes the previous one and a
    // second call would return to it.
    EXPECT_EQ(ui->previousPage, "PausePage");
}

TEST_F(CoreTest, EffectSoundsOncePerWindowEvenWhilePaused) {
    auto* am = engine->CreateObject("Audio")->AddComponent<AudioManager>();
    // The buffer of recently played sounds is static, so entries from an earlier test could
    // suppress the first shot here.
    AudioManager::mixBuffer.clear();
    Frames(1);
    am->Shot("star");
    // The second shot comes within the same window and is dropped, which leaves the count at 1.
    am->Shot("star");
    EXPECT_EQ(Count("sound:star"), 1);
    engine->clock().timeScale = 0;  // the window runs on real time
    // 15 frames at 1/60 s is enough for the window to pass, even though game time stands still.
    Frames(15);                     // 0.25 s
    am->Shot("star");
    EXPECT_EQ(Count("sound:star"), 2);
    // A name without a recipe is not reported as played.
    am->Shot("no such sound");
    EXPECT_EQ(Count("sound:no such sound"), 0);
}

TEST_F(CoreTest, MusicCrossFadeAndVolumeRules) {
    auto* am = engine->CreateObject("Audio")->AddComponent<AudioManager>();
    Frames(1);
    AudioSystem* audio = AudioEngineSystem::Current();
    am->PlayMusic("BG");
    Frames(30);
    EXPECT_EQ(audio->CurrentMusic(), "BG");
    EXPECT_NEAR(audio->MusicVolume(), 0.7f, 1e-4);
    am->PlayMusic("Boss");
    Frames(9);  // 0.15 s into the fade-out
    // The upper bound shows that the fade has begun, the lower one that the volume falls gradually
    // instead of being cut.
    EXPECT_LT(audio->MusicVolume(), 0.5f);
    EXPECT_GT(audio->MusicVolume(), 0.2f);
    Frames(40);
    EXPECT_EQ(audio->CurrentMusic(), "Boss");
    EXPECT_NEAR(audio->MusicVolume(), 0.7f, 1e-4);
    am->MusicOn(true);
    am->MusicOn(false);
    EXPECT_FLOAT_EQ(AudioManager::musicVolume(), 0.5f);
    // The track plays at 0.7 of the music volume: 0.7 * 0.5 = 0.35. The earlier 0.7 was the same
    // track level at full volume.
    EXPECT_NEAR(audio->MusicVolume(), 0.35f, 1e-4);
    // Passing true stores a volume of 0, so here true means that effects are muted.
    am->EffectOn(true);
    EXPECT_FLOAT_EQ(store.GetFloat("SFX Volume", 1), 0.0f);
    am->PlayMusic("NoSuchTrack");
    // A missing track still ends the one that was playing; silence follows rather than the old
    // music going on.
    Frames(30);
    EXPECT_FALSE(audio->IsMusicPlaying());
}

TEST_F(CoreTest, CatalogueTitlesNumbersAndOutOfRange) {
    auto* tsm = engine->CreateObject("Catalogue")->AddComponent<TalvorSceneManager>();
    // Replaces the shipped catalogue with twelve made-up levels, so the expected titles do not
    // depend on the content.
    tsm->levelSceneData.levels.clear();
    for (int i = 0; i < 12; ++i)
        tsm->levelSceneData.levels.push_back({"Level_" + std::to_string(i + 1), LevelType::Coin, "", false});
    tsm->levelSceneData.levels[1].levelType = LevelType::Rescue;
    tsm->levelSceneData.levels[2].levelType = LevelType::Boss;
    tsm->levelSceneData.levels[3].levelType = LevelType::Bonus;
    // Catalogue positions count from 0 and titles from 1, so position 9 is LEVEL 10. Rescue, boss
    // and bonus levels show their type instead of a number.
    EXPECT_EQ(tsm->GetLevelName(9), "LEVEL 10");
    EXPECT_EQ(tsm->GetLevelName(1), "LEVEL RESCUE");
    EXPECT_EQ(tsm->GetLevelName(2), "LEVEL BOSS");
    EXPECT_EQ(tsm->GetLevelName(3), "LEVEL BONUS");
    GameData::SetCurrentLevel(11);
    EXPECT_EQ(tsm->GetNumberNameLevel(), 12);
    // One past the last of the twelve entries: the scene name comes back empty and the log says
    // why, rather than the list being read beyond its end.
    GameData::SetCurrentLevel(12);
    EXPECT_EQ(tsm->nameScene(), "");
    EXPECT_TRUE(Logged("out of range"));
    EXPECT_EQ(tsm->GetActiveSceneName(), "");
    EXPECT_EQ(tsm->GetLevelName(-1), "");
    EXPECT_EQ(TalvorSceneManager::NumberOfSceneName("Level_130"), 130);
    // Level 70 is the last one of the jungle range checked here; 71 is already outside.
    EXPECT_TRUE(LoadingScene::IsJungle(70));
    EXPECT_FALSE(LoadingScene::IsJungle(71));
}

TEST_F(CoreTest, ChangeLevelBoundsAndBadText) {
    struct Row {
        const char* text;
        bool ok;
        int level;
    };
    // The order of the rows matters, because the level carries over from one to the next. 299 is
    // the highest level kept as given; 300 and -1 are accepted but turn into 0. After "7" the
    // unreadable texts are refused and must leave 7 in place, including "12x", which only starts
    // with a number.
    const Row rows[] = {{"299", true, 299}, {"300", true, 0}, {"-1", true, 0},  {"7", true, 7},
                        {"abc", false, 7},  {"", false, 7},   {"12x", false, 7}};
    for (auto& r : rows) {
        EXPECT_EQ(ChangeLevel::Apply(r.text), r.ok) << r.text;
        EXPECT_EQ(GameData::CurrentLevel(), r.level) << r.text;
    }
}

TEST_F(CoreTest, LoadingBarNeverMovesBackAndWaitsForTheLoad) {
    GameObject* root = engine->CreateObject("Loading");
    GameObject* bar = engine->CreateObject("Bar", root->transform());
    auto* group = bar->AddComponent<CanvasGroup>();
    auto* fill = engine->CreateObject("Fill", bar->transform())->AddComponent<Image>();
    fill->imageType = Image::Type::Filled;
    // The target is static and is set before the component exists, so the loading screen knows it
    // from its first frame.
    GameTool::LoadingSceneManager::_sceneToLoad = engine->scenes().NameOf(0);
    auto* lsm = root->AddComponent<GameTool::LoadingSceneManager>();
    lsm->LoadingProgressBar = Ref<CanvasGroup>(group);
    lsm->ProgressBarSpeed = 2.0f;
    float last = 0;
    bool sawHeld = false;
    std::string before = engine->scenes().activeScene().name;
    // These references turn false once the scene change destroys their objects; the plain pointers
    // above would be left dangling.
    Ref<Image> fillRef(fill);
    Ref<GameTool::LoadingSceneManager> lsmRef(lsm);
    for (int i = 0; i < 120 && engine->scenes().activeScene().name == before; ++i) {
        Frames(1);
        if (!fillRef || !lsmRef) break;  // the new scene replaced the loading screen
        // The small tolerance allows for float rounding. The bar may stand still but not go back,
        // and it must not run ahead of its target.
        EXPECT_GE(fillRef->fillAmount + 1e-6f, last);
        EXPECT_LE(fillRef->fillAmount, lsmRef->fillTarget() + 1e-6f);
        last = fillRef->fillAmount;
        // Records that the bar was seen short of full while the load was still going on.
        if (engine->scenes().loading() && fillRef->fillAmount < 1) sawHeld = true;
    }
    EXPECT_TRUE(sawHeld);
    EXPECT_EQ(engine->scenes().activeScene().name, engine->scenes().NameOf(0));
    // Cleared so that a later test does not inherit the target.
    GameTool::LoadingSceneManager::_sceneToLoad.clear();
}

TEST_F(CoreTest, LevelButtonsOpenUpToTheReachedLevel) {
    // The stored level counts from 0 and the buttons from 1, so a stored 4 means level 5 has been
    // reached: button 5 is open and 6 is locked.
    GameData::SetCurrentLevel(4);
    for (int lv : {5, 6}) {
        GameObject* b = engine->CreateObject("lv" + std::to_string(lv));
        // Kept inactive while the lock and the level number are filled in, so the button first
        // becomes active with its data complete.
        b->SetActive(false);
        GameObject* lock = engine->CreateObject("Lock", b->transform());
        auto* sel = b->AddComponent<SelectLevel>();
        sel->lockObj = Ref<GameObject>(lock);
        sel->Init(lv);
        b->SetActive(true);
        EXPECT_EQ(lock->activeSelf(), lv == 6) << lv;
        EXPECT_EQ(sel->IsLocked(), lv == 6) << lv;
    }
}

// A missing scene service is made with an error line; the run-wide services singleton, which a
// run that starts in a level makes at first use, is made without one.
TEST_F(CoreTest, AMissingServiceIsAnErrorButTheRunWideServicesAreMadeQuietly) {
    // Starts from an empty log, so the line found below comes from this call.
    logs.clear();
    ASSERT_NE(TalvorSceneManager::Instance(), nullptr);
    EXPECT_TRUE(Logged("TalvorSceneManageris nothing"));
    logs.clear();
    ASSERT_NE(SDK::Instance(), nullptr);
    EXPECT_FALSE(Logged("is nothing"));
    // Two calls return the same object, so the service is made once and then reused.
    EXPECT_EQ(SDK::Instance(), SDK::Instance());
}

// The loading screen names the level it takes the player to and says "LET'S GO!"; taking
// them home it says so and cheers for no level.
TEST_F(CoreTest, TheLoadingScreenNamesTheLevelOrHome) {
    struct Case {
        std::string target, title;
        bool cheers;
    } cases[] = {{"Main_Menu", "HOME", false}, {"Level_01", "LEVEL 1", true}};
    PhysicsWorld::Install(*engine);  // the scenes' layers
    for (const Case& c : cases) {
        GameTool::LoadingSceneManager::_sceneToLoad = c.target;
        std::string error;
        ASSERT_TRUE(engine->scenes().LoadNow("LoadingScreen", &error)) << error;
        // Keeps the highest alpha seen, since the cheer's object disappears with the loading
        // screen and can no longer be read after the loop.
        float mostCheer = 0;
        std::string title;
        // Ends when the target scene takes over, or after 600 frames, ten seconds of game time, so
        // a load that hangs fails the check below instead of blocking the run.
        for (int i = 0; i < 600 && engine->scenes().activeScene().name == "LoadingScreen"; ++i) {
            Frames(1);
            // The name is looked up again each frame, because the object vanishes with its scene;
            // the last text seen is kept for the check.
            if (GameObject* name = engine->Find("LevelName"))
                if (auto* m = name->GetComponent<TextMesh>()) title = m->text;
            if (GameObject* done = engine->Find("LoadingCanvas/Done"))
                mostCheer = std::max(mostCheer, done->GetComponent<CanvasGroup>()->alpha);
        }
        EXPECT_EQ(engine->scenes().activeScene().name, c.target);
        EXPECT_EQ(title, c.title) << c.target;
        EXPECT_EQ(mostCheer > 0.5f, c.cheers) << c.target;
    }
    GameTool::LoadingSceneManager::_sceneToLoad.clear();
}
