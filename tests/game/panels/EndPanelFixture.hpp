#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BuildPaths.hpp"
#include "engine/audio/AudioEngineSystem.hpp"
#include "engine/audio/SilentBackend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/run/Prefs.hpp"
#include "engine/store/MemoryStore.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UISystem.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameData.hpp"
#include "game/core/PlayedLevel.hpp"
#include "game/core/TalvorSceneManager.hpp"
#include "game/core/UIManager.hpp"
#include "game/level/LevelManager.hpp"
#include "game/level/SetupLevel.hpp"
#include "game/panels/LevelProgressManager.hpp"
#include "game/panels/VictoryPanel.hpp"
#include "game/services/Analytics.hpp"
#include "game/services/FakeAnalytics.hpp"
#include "game/services/FakeMediationService.hpp"
#include "game/services/FakeRemoteConfig.hpp"
#include "game/services/SDK.hpp"
#include "game/services/ServiceSettings.hpp"
#include "game/services/ServicesConfig.hpp"
#include "tests/support/TestRun.hpp"

namespace pk::test {

// The end page of tests/game/panels/data/endpanel/EndPanelScene.json over a level with a
// catalogue of twelve levels (the fifth a boss level), a memory store, recorded sounds and
// analytics, and rewarded adverts that succeed at once unless a test says otherwise.
struct EndPanelFixture : ::testing::Test {
    static constexpr int kLevels = 12;
    // 10 April 2026: day 100 of the year, which the daily prompt compares with.
    TestRun run{std::make_unique<SimulatedWallClock>(LocalDateTime{2026, 4, 10, 12, 0, 0})};
    // A reference into the run object, which therefore has to be declared above it.
    MemoryStore& store = run.store;
    std::unique_ptr<Engine> engine;
    // Shared with the analytics front end, so the events stay readable here after the engine is
    // gone.
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::vector<std::string> sounds;
    // These three belong to the engine. Restart replaces the engine, so a copy of one kept by a
    // test from before that call must not be used after it.
    VictoryPanel* panel = nullptr;
    LevelProgressManager* bar = nullptr;
    LevelManager* level = nullptr;

    void SetUp() override {
        // Level state carried from one attempt to the next is static and would otherwise reach
        // this test from the one before.
        LevelManager::ResetCarryOver(true);
        GameTool::AudioManager::mixBuffer.clear();
        ServicesConfig::SetDevAds(true);
        ServicesConfig::SetNetworkProbe([] { return false; });
        ServicesConfig::SetRemoteConfigFactory([] { return std::make_unique<FakeRemoteConfig>(); });
        // Without --dev-ads no video is ever ready.
        ServicesConfig::SetMediationFactory([] {
            auto m = std::make_unique<FakeMediationService>();
            m->rewardedReady = false;
            return std::unique_ptr<MediationService>(std::move(m));
        });
        // Default settings override whatever would be in force, so results do not depend on the
        // machine.
        ServiceSettings::SetOverride(ServiceSettings{});
        Analytics::SetBackend(analytics);
        engine = std::make_unique<Engine>(PK_CONTENT_DIR);
        engine->AddSystem(std::make_unique<Input>());
        engine->AddSystem(std::make_unique<UISystem>(*engine));
        engine->AddSystem(std::make_unique<TweenSystem>());
        auto audio = std::make_unique<AudioSystem>(std::make_unique<SilentBackend>());
        audio->LoadRecipes(PK_CONTENT_DIR);
        // The hook writes into this fixture, and the engine owns the audio system that holds it.
        // Members are destroyed in reverse order, sounds before engine, which is why TearDown
        // drops the engine explicitly.
        audio->SetReportHook([this](std::string_view k, std::string_view n) {
            if (k == "sound") sounds.emplace_back(n);
        });
        engine->AddSystem(std::make_unique<AudioEngineSystem>(std::move(audio)));
        engine->CreateObject("SDK")->AddComponent<SDK>();
        std::string error;
        ASSERT_TRUE(engine->scenes().LoadNow(PK_TEST_DATA_DIR "/endpanel/EndPanelScene.json", &error)) << error;
        // The list is a reference into the live scene manager, so clearing and filling it changes
        // what the page itself reads.
        auto& levels = TalvorSceneManager::Instance()->levelSceneData.levels;
        levels.clear();
        for (int i = 0; i < kLevels; ++i) {
            LevelProgress e;
            // Numbers are padded to two digits: index 0 gives Level_01, index 8 gives Level_09 and
            // index 9 gives Level_10.
            e.scene = "Level_" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1);
            e.levelType = i == 4 ? LevelType::Boss : LevelType::Coin;
            e.iconLevel = "ui/dot_done";
            levels.push_back(e);
        }
        Frames(1);
        level = LevelManager::Instance();
        // The lookup happens before End has shown the page, so objects that are not active have to
        // be included.
        panel = engine->FindObjectOfType<VictoryPanel>(true);
        bar = engine->FindObjectOfType<LevelProgressManager>(true);
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(bar, nullptr);
    }
    void TearDown() override {
        // The engine goes first, while the backend and settings its objects may use are still in
        // place.
        engine.reset();
        Analytics::SetBackend(nullptr);
        ServiceSettings::SetOverride(std::nullopt);
        LevelManager::ResetCarryOver(true);
    }

    // A fresh fixture within one test (for tables of cases).
    void Restart() {
        TearDown();
        // Emptied after the teardown, so that anything saved while the old engine shuts down is
        // wiped too.
        store.DeleteAll();
        PlayedLevel::Clear();  // a fresh install plays its current level
        analytics->events.clear();
        sounds.clear();
        SetUp();
    }

    // Ends the attempt with this score, won or lost, as the level manager does.
    void End(int score, bool won = true) {
        // Score and outcome are set before the page is shown, because the page works from them as
        // it opens.
        level->score = score;
        level->isGameFailed = !won;
        GameTool::UIManager::Instance()->ShowPage("CompletedPage");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60);
    }
    // Rounded to the nearest frame, so that a float slightly below its decimal value does not lose
    // one: 3.8 s is 228 frames.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60))); }

    GameObject* Obj(const std::string& path) const { return engine->Find(path); }
    // An unset reference counts as not shown, and so does a button whose parent is switched off.
    bool Shown(const Ref<Button>& b) const { return b && b->gameObject()->activeInHierarchy(); }
    int Events(const std::string& name) const {
        return static_cast<int>(std::count_if(analytics->events.begin(), analytics->events.end(),
                                              [&](const FakeAnalytics::Event& e) { return e.name == name; }));
    }
    // The text value of a parameter of the last event of that name ("" when absent).
    std::string Param(const std::string& event, const std::string& param) const {
        // The search runs from the newest event back, so a test reads the latest result without
        // clearing the list first.
        for (auto it = analytics->events.rbegin(); it != analytics->events.rend(); ++it) {
            if (it->name != event) continue;
            for (auto& p : it->params)
                if (p.name == param) {
                    // Whole numbers are turned into text, so that a logged value of 1200 can be
                    // compared with "1200". Values of other types are passed over.
                    if (auto* s = std::get_if<std::string>(&p.value)) return *s;
                    if (auto* i = std::get_if<int64_t>(&p.value)) return std::to_string(*i);
                }
        }
        return "";
    }
    int Count(const std::string& sound) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
    }
    int Clones(const std::string& name) const {
        int n = 0;
        // The comparison adds 0 or 1. Destroyed objects can still be in the list, so they are left
        // out of the count.
        for (auto& o : engine->objects()) n += !o->destroyed() && o->name() == name + "(Clone)";
        return n;
    }
};

}  // namespace pk::test
