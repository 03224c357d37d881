/*
 * Starts the game's own first level in the test process and lets a test play it through keys,
 * clicks and advert answers. SetUp builds the engine, its systems and a trace file, but loads no
 * scene. StartLevel then creates the services object and loads the level, in that order, and has
 * to be called before pages or the level manager are used. Input goes in through Tap and Click,
 * time moves through Frames, and results come back by reading the trace file or the fake analytics
 * list. TearDown destroys the engine before it detaches the listener and the trace.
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
#include "engine/store/MemoryStore.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/UISystem.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameData.hpp"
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

// The shipped Level_01 with its real HUD, pages and services, run in this process at 1/60 s
// a frame. Adverts are granted (dev adverts), refused (no advert service) or held by a fake
// service until the test answers them. Pages, toasts and level events are read from the
// trace; analytics from a fake backend; ActiveAudio posts from a listener.
struct PauseReviveFixture : ::testing::Test {
    enum class Ads { Granted, Refused, Held };

    TestRun run;

    // Bound to the store inside the run object, so it must stay below it.
    MemoryStore& store = run.store;
    std::unique_ptr<Engine> engine;
    Trace trace;
    std::string tracePath;
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    // Not owned: the advert manager inside the services object holds it. It is set only for held
    // adverts and stays null for the other two modes.
    FakeMediationService* mediation = nullptr;
    std::vector<bool> activeAudio;
    // Its callback writes into this fixture, so it is released in TearDown, before the members it
    // uses go away.
    GameTool::ListenerToken audioListener;
    SDK* sdk = nullptr;
    Input* input = nullptr;

    void SetUp() override {
        LevelManager::ResetCarryOver(true);
        GameTool::AudioManager::mixBuffer.clear();
        Analytics::SetBackend(analytics);
        // Counts across the tests of this process, so that each gets its own trace file and never
        // reads lines from an earlier one.
        static int runs = 0;
        const char* tmp = std::getenv("TEST_TMPDIR");
        tracePath = std::string(tmp ? tmp : "/tmp/") + "pauserevive-" + std::to_string(runs++) + ".jsonl";
        engine = std::make_unique<Engine>(PK_CONTENT_DIR);
        ASSERT_TRUE(trace.Open(tracePath));
        // The trace keeps pointers into the engine's clock and reads the current values from them,
        // so the engine has to exist first. Unscaled time goes on while the game is paused.
        trace.SetClock(&engine->clock().unscaledTime, &engine->clock().frameCount);
        Trace::SetCurrent(&trace);
        // Lets a scene be loaded by its bare name, as StartLevel does with Level_01.
        engine->scenes().LoadBuildList();
        auto in = std::make_unique<Input>();
        // The plain pointer is taken before ownership moves to the engine. Tap uses it to queue
        // keys.
        input = in.get();
        engine->AddSystem(std::move(in));
        engine->AddSystem(std::make_unique<UISystem>(*engine));
        PhysicsWorld::Install(*engine);
        engine->AddSystem(std::make_unique<TweenSystem>());
        auto audio = std::make_unique<AudioSystem>(std::make_unique<SilentBackend>());
        audio->LoadRecipes(PK_CONTENT_DIR);
        engine->AddSystem(std::make_unique<AudioEngineSystem>(std::move(audio)));
        audioListener = GameTool::EventDispatcher::RegisterListener(
            EventID::ActiveAudio,
            [this](Component*, const EventParam& p) { activeAudio.push_back(std::get<bool>(p)); });
    }

    void TearDown() override {
        // Objects may still post events or write trace lines while they are destroyed, so the
        // engine goes before the listener and the trace.
        engine.reset();
        audioListener.Reset();
        Trace::SetCurrent(nullptr);
        trace.Close();
        Analytics::SetBackend(nullptr);
        LevelManager::ResetCarryOver(true);
    }

    // The services object, switched off so that no start-up runs: only its advert calls
    // are used here.
    void Services(Ads ads) {
        GameObject* go = engine->CreateObject("SDK");
        sdk = go->AddComponent<SDK>();
        // Done before any frame has run, so the component gets no chance to begin its own
        // start-up.
        sdk->SetEnabled(false);
        // The switch is global, so it is written for each mode, also to turn off what an earlier
        // test had turned on.
        ServicesConfig::SetDevAds(ads == Ads::Granted);
        // Granted and refused adverts are settled by the switch alone. Only held ones need an
        // advert manager with a fake behind it.
        if (ads != Ads::Held) return;
        auto fake = std::make_unique<FakeMediationService>();
        fake->rewardScript.clear();  // nothing answers until the test says so
        mediation = fake.get();
        sdk->Ads = std::make_unique<AdMediationManager>(std::move(fake));
        sdk->Ads->InitMediation(sdk->ApiInfor);
    }
    void AnswerHeldAdvert(bool finished) {
        ASSERT_NE(mediation, nullptr);
        // The finish has to come before the close. A close on its own stands for a video that was
        // left early, which earns no reward.
        if (finished) mediation->Send(AdFormat::RewardVideo, AdEvent::AdEventFinish);
        mediation->Send(AdFormat::RewardVideo, AdEvent::AdEventClose);
    }

    void StartLevel(Ads ads = Ads::Granted) {
        // The services object has to be there before the level loads and its objects look for it.
        Services(ads);
        std::string err;
        ASSERT_TRUE(engine->scenes().LoadNow("Level_01", &err)) << err;
        Frames(2);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60);
    }
    // Adding a half before the cut rounds to the nearest frame for the positive times used here.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // Presses and releases a key over two frames.
    void Tap(const char* key) {
        // Down and up go into separate frames, so the game sees the key held for one whole frame
        // and then let go.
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
        // A failed click is reported with the reason given by the UI but does not stop the test.
        // The returned flag lets a caller stop there.
        EXPECT_TRUE(ok) << path << ": " << why;
        return ok;
    }
    // Steps until the level scene has been loaded again through the loading screen.
    bool WaitForLevelStart(float limitSeconds = 10) {
        // The level already started once, so its line is counted first and only a further one ends
        // the wait. Call this before stepping past the restart, or the new line is already in the
        // count.
        size_t before = Lines("level", "event", "start").size();
        // The default limit is 600 frames. Running out returns false, so the caller has to check
        // the result.
        for (int i = 0; i < static_cast<int>(limitSeconds * 60); ++i) {
            Frames(1);
            if (Lines("level", "event", "start").size() > before) return true;
        }
        return false;
    }

    std::vector<nlohmann::json> Lines(const std::string& kind, const std::string& field = "",
                                      const std::string& value = "") const {
        std::vector<nlohmann::json> out;
        // The whole file is read again on each call, which keeps the result current with what has
        // been written so far.
        std::ifstream in(tracePath);
        for (std::string line; std::getline(in, line);) {
            if (line.empty()) continue;
            auto j = nlohmann::json::parse(line);
            if (j["kind"] != kind) continue;
            // Without a field the kind alone decides. The value is compared as text, so a number
            // in the trace does not match: Lines("level", "event", "start") keeps the level lines
            // whose event is "start".
            if (!field.empty() && (!j.contains(field) || j[field] != value)) continue;
            out.push_back(j);
        }
        return out;
    }
    std::vector<std::string> Pages() const {
        std::vector<std::string> names;
        // Names come in the order the pages were logged, and a page shown twice is listed twice.
        for (auto& l : Lines("page")) names.push_back(l["name"]);
        return names;
    }
    std::string CurrentPage() const { return GameTool::UIManager::Instance()->GetCurrentPage(); }

    // Analytics events of a name whose text parameters include all of `want`.
    using Want = std::vector<std::pair<std::string, std::string>>;
    std::vector<FakeAnalytics::Event> Events(const std::string& name, const Want& want = {}) const {
        std::vector<FakeAnalytics::Event> out;
        for (auto& e : analytics->events) {
            if (e.name != name) continue;
            bool all = true;
            // An empty list leaves the flag true, so each event of that name is returned. With
            // sourceID and buttonID both asked for, an event that has only one of them right is
            // dropped.
            for (auto& [key, value] : want) {
                bool found = false;
                for (auto& p : e.params)
                    found = found || (p.name == key && p.value == AnalyticsParameter::Value(value));
                all = all && found;
            }
            if (all) out.push_back(e);
        }
        return out;
    }
};

}  // namespace pk::test
