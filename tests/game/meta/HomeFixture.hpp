/*
 * Runs the real engine and shipped content inside the test process and lets a test drive it by
 * clicks, keys and frames. SetUp builds the engine with its systems and opens a trace file; a test
 * then picks the advert behaviour with Services and loads a scene, or does both through Home. Time
 * moves only when the test steps frames, so waits are exact and cost no real waiting. What
 * happened is read back from the trace through Lines and Toasts, while TearDown undoes the
 * process-wide settings so that the next test starts clean.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BuildPaths.hpp"
#include "engine/audio/AudioEngineSystem.hpp"
#include "engine/audio/SilentBackend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/run/Prefs.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/UISystem.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameData.hpp"
#include "game/core/PlayedLevel.hpp"
#include "game/core/UIManager.hpp"
#include "game/level/LevelManager.hpp"
#include "game/services/AdMediationManager.hpp"
#include "game/services/Analytics.hpp"
#include "game/services/FakeAnalytics.hpp"
#include "game/services/FakeMediationService.hpp"
#include "game/services/SDK.hpp"
#include "game/services/ServicesConfig.hpp"
#include "tests/support/TestRun.hpp"

namespace pk::test {

// The shipped home scene (and the levels it opens) in this process at 1/60 s a frame, with
// adverts granted (dev adverts), refused (no advert service yet) or held by a fake service
// until the test answers. Pages, toasts, scenes and sounds are read from the trace.
struct HomeFixture : ::testing::Test {
    enum class Ads { Granted, Refused, Held };

    TestRun run;
    // Refers into run, which is declared before it and so outlives it.
    MemoryStore& store = run.store;
    std::unique_ptr<Engine> engine;
    Trace trace;
    std::string tracePath;
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    // Not owned: it points at the fake service held by the SDK object's advert manager. It is set
    // for Ads::Held and stays null for the other two.
    FakeMediationService* mediation = nullptr;
    // Not owned: the engine holds the input system, so this is valid until TearDown resets the
    // engine.
    Input* input = nullptr;

    void SetUp() override {
        // Carry-over between levels outlives an engine, so it is cleared before each test as well
        // as after.
        LevelManager::ResetCarryOver(true);
        GameTool::AudioManager::mixBuffer.clear();
        Analytics::SetBackend(analytics);
        static int runs = 0;
        const char* tmp = std::getenv("TEST_TMPDIR");
        // The process id keeps test programs running side by side apart, and the counter keeps the
        // tests of one process apart.
        tracePath = std::string(tmp ? tmp : "/tmp/") + "home-" + std::to_string(::getpid()) + "-" +
                    std::to_string(runs++) + ".jsonl";
        engine = std::make_unique<Engine>(PK_CONTENT_DIR);
        ASSERT_TRUE(trace.Open(tracePath));
        // The trace keeps pointers into the engine's clock, so the engine has to exist before this
        // call.
        trace.SetClock(&engine->clock().unscaledTime, &engine->clock().frameCount);
        Trace::SetCurrent(&trace);
        engine->scenes().LoadBuildList();
        auto in = std::make_unique<Input>();
        // Taken before the move below, which leaves the unique_ptr empty.
        input = in.get();
        engine->AddSystem(std::move(in));
        engine->AddSystem(std::make_unique<UISystem>(*engine));
        PhysicsWorld::Install(*engine);
        engine->AddSystem(std::make_unique<TweenSystem>());
        auto audio = std::make_unique<AudioSystem>(std::make_unique<SilentBackend>());
        audio->LoadRecipes(PK_CONTENT_DIR);
        engine->AddSystem(std::make_unique<AudioEngineSystem>(std::move(audio)));
    }

    void TearDown() override {
        // The engine goes first, while the trace and the analytics backend are still installed, so
        // that objects being destroyed can still reach them.
        engine.reset();
        Trace::SetCurrent(nullptr);
        trace.Close();
        Analytics::SetBackend(nullptr);
        ServicesConfig::SetDevAds(false);
        LevelManager::ResetCarryOver(true);
    }

    // The services object, switched off so that no start-up runs: only its advert calls are used.
    void Services(Ads ads) {
        GameObject* go = engine->CreateObject("SDK");
        SDK* sdk = go->AddComponent<SDK>();
        sdk->SetEnabled(false);
        // Written for every choice, so Refused and Held also switch off dev adverts left on by an
        // earlier call.
        ServicesConfig::SetDevAds(ads == Ads::Granted);
        // Granted is answered by the dev adverts and Refused has no service at all; Held alone
        // needs the fake one below.
        if (ads != Ads::Held) return;
        auto fake = std::make_unique<FakeMediationService>();
        fake->rewardScript.clear();  // nothing answers until the test says so
        mediation = fake.get();
        sdk->Ads = std::make_unique<AdMediationManager>(std::move(fake));
        sdk->Ads->InitMediation(sdk->ApiInfor);
    }
    // A finished video sends two events, finish and then close; one closed early sends close
    // alone. Needs Services(Ads::Held) first.
    void AnswerHeldAdvert(bool finished) {
        ASSERT_NE(mediation, nullptr);
        if (finished) mediation->Send(AdFormat::RewardVideo, AdEvent::AdEventFinish);
        mediation->Send(AdFormat::RewardVideo, AdEvent::AdEventClose);
    }

    void Load(const std::string& scene) {
        std::string err;
        ASSERT_TRUE(engine->scenes().LoadNow(scene, &err)) << err;
        // Two frames let the new scene's objects start before the test looks at them.
        Frames(2);
    }
    // The home screen, on its home page.
    void Home(Ads ads = Ads::Granted) {
        Services(ads);
        Load("Main_Menu");
        // The first visit of a run opens on the start page and has to be clicked through; later
        // visits are already on GameTitle.
        if (CurrentPage() != "GameTitle") {
            ASSERT_TRUE(Click("MenuCanvas/StartPage/StartBtn"));
            Seconds(0.5f);
        }
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60);
    }
    // Adding 0.5 rounds to the nearest frame where the cast alone would cut off: 0.2 s gives 12
    // frames and 0.5 s gives 30.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    void Tap(const char* key) {
        // Press and release get a frame each, so the game sees the key held for one frame before
        // it goes up.
        for (bool down : {true, false}) {
            InputEvent e;
            e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
            e.name = key;
            input->Queue(e);
            Frames(1);
        }
    }
    bool Click(const std::string& path) {
        std::string why;
        bool ok = engine->GetSystem<UISystem>()->Click(path, &why);
        EXPECT_TRUE(ok) << path << ": " << why;
        return ok;
    }
    GameObject* Find(const std::string& path) const { return engine->Find(path); }
    // Steps until the named scene has started (through the loading screen).
    bool WaitForScene(const std::string& name, float limitSeconds = 10) {
        // The limit is game time: 10 s is at most 600 frames, however long they take to run.
        for (int i = 0; i < static_cast<int>(limitSeconds * 60); ++i) {
            Frames(1);
            if (engine->scenes().activeScene().name == name) {
                Frames(2);
                return true;
            }
        }
        return false;
    }

    // Reads the whole trace again on each call and returns the matching lines in the order
    // written. An empty field name matches on kind alone. The value is compared as a string, so a
    // number or a boolean in that field never matches.
    std::vector<nlohmann::json> Lines(const std::string& kind, const std::string& field = "",
                                      const std::string& value = "") const {
        std::vector<nlohmann::json> out;
        std::ifstream in(tracePath);
        for (std::string line; std::getline(in, line);) {
            if (line.empty()) continue;
            auto j = nlohmann::json::parse(line);
            if (j["kind"] != kind) continue;
            if (!field.empty() && (!j.contains(field) || j[field] != value)) continue;
            out.push_back(j);
        }
        return out;
    }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> t;
        for (auto& l : Lines("toast")) t.push_back(l["text"]);
        return t;
    }
    std::string CurrentPage() const { return GameTool::UIManager::Instance()->GetCurrentPage(); }
};

}  // namespace pk::test
