/*
 * Gives enemy tests a whole engine to run levels in, with silent audio and headless drawing, moved
 * on only when a test asks for frames. SetUp builds the systems and opens a trace file, Load
 * brings in a fixture scene, and Frames or Seconds advance it. Results are then read from the live
 * components, from the sounds gathered by the audio hook, or from the trace through Lines.
 * TearDown takes everything apart in a set order, because the engine reports into members of the
 * fixture.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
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
#include "engine/core/Trace.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ArtAtlas.hpp"
#include "engine/render/HeadlessBackend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/art/ArtLibrary.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/UISystem.hpp"
#include "game/core/AudioManager.hpp"
#include "game/enemies/EnemyHealthManager.hpp"
#include "game/level/HealthManager.hpp"
#include "game/level/LevelManager.hpp"
#include "game/level/PlayerController.hpp"
#include "tests/support/TestRun.hpp"

namespace pk::test {

// A level of the fixture folder with the real level kit, run in this process at 1/60 s a
// frame (headless drawing, so visibility works). Sounds and vibrations are read from the trace.
struct EnemiesFixture : ::testing::Test {
    TestRun run;
    MemoryStore& store = run.store;
    std::unique_ptr<Engine> engine;
    Trace trace;
    std::string tracePath;
    std::vector<std::string> sounds;

    void SetUp() override {
        // The carry-over is static and would leak from one test into the next, so it is reset here
        // and again in TearDown.
        LevelManager::ResetCarryOver(true);
        GameTool::AudioManager::mixBuffer.clear();
        // Counts the fixtures set up in this process, so each test writes a trace of its own:
        // enemies-0.jsonl, then enemies-1.jsonl.
        static int runs = 0;
        const char* tmp = std::getenv("TEST_TMPDIR");
        tracePath = std::string(tmp ? tmp : "/tmp/") + "enemies-" + std::to_string(runs++) + ".jsonl";
        engine = std::make_unique<Engine>(PK_CONTENT_DIR);
        ASSERT_TRUE(trace.Open(tracePath));
        trace.SetClock(&engine->clock().unscaledTime, &engine->clock().frameCount);
        Trace::SetCurrent(&trace);
        engine->AddSystem(std::make_unique<Input>());
        engine->AddSystem(std::make_unique<UISystem>(*engine));
        PhysicsWorld::Install(*engine);
        engine->AddSystem(std::make_unique<TweenSystem>());
        auto audio = std::make_unique<AudioSystem>(std::make_unique<SilentBackend>());
        audio->LoadRecipes(PK_CONTENT_DIR);
        // The hook writes into this fixture, so the audio system must not outlive sounds. Reports
        // of other kinds are ignored.
        audio->SetReportHook([this](std::string_view kind, std::string_view name) {
            if (kind == "sound") sounds.emplace_back(name);
        });
        engine->AddSystem(std::make_unique<AudioEngineSystem>(std::move(audio)));
        auto render = std::make_unique<RenderSystem>(std::make_unique<HeadlessBackend>());
        render->SetAtlas(Sprites());  // sprites with their sizes, so what is in view is known
        engine->AddSystem(std::move(render));
    }
    void TearDown() override {
        // The engine has to go first. Left to the destructor, sounds would be destroyed before it,
        // since members go in reverse order of declaration, while the audio hook still refers to
        // it. The trace is also still open and current for anything written as the engine shuts
        // down.
        engine.reset();
        Trace::SetCurrent(nullptr);
        trace.Close();
        std::remove(tracePath.c_str());
        LevelManager::ResetCarryOver(true);
    }

    static std::shared_ptr<const SpriteAtlas> Sprites() {
        // Packed on first use and then shared by the later tests in the process, so the art folder
        // is loaded once.
        static std::shared_ptr<const SpriteAtlas> atlas = PackArtLibrary(ArtLibrary::LoadFolder(PK_CONTENT_DIR "/art"));
        return atlas;
    }

    void Load(const std::string& fixture) {
        std::string error;
        // A failed assertion leaves only this function, not the test that called it, so the test
        // goes on without the level.
        ASSERT_TRUE(engine->scenes().LoadNow(std::string(PK_TEST_DATA_DIR) + "/" + fixture, &error)) << error;
        // Two frames pass before the caller sees the level, so its first readings are not from the
        // moment of loading.
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60);
    }
    // Rounds to the nearest whole frame: 0.33 s is 19.8 frames, plus 0.5 gives 20.3, cut to 20.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    double Time() const { return engine->clock().time; }

    // The accessors from here to Score follow the level's instances without a null check, so Load
    // must have succeeded first.
    PlayerController* Player() const { return LevelManager::Instance()->GetPlayer(); }
    Rigidbody2D* PlayerBody() const { return Player()->rigidBody.Get(); }
    HealthManager* Health() const { return HealthManager::Instance(); }
    int Score() const { return LevelManager::Instance()->score; }
    // Puts a body somewhere at rest, at once.
    static void Place(GameObject* go, Vec2 at, Vec2 velocity = {0, 0}) {
        go->transform()->SetPosition(at);
        // The body gets the same point as the transform so that the two agree before the next
        // physics step. Its speeds are overwritten too, so earlier motion does not carry on.
        if (auto* b = go->GetComponent<Rigidbody2D>()) {
            b->SetPosition(at);
            b->SetVelocity(velocity);
            b->SetAngularVelocity(0);
        }
    }
    // An enemy prefab made during play, without its own way of moving.
    GameObject* StillEnemy(const std::string& prefab, Vec2 at, int health = 4) {
        GameObject* e = engine->Instantiate(prefab, at);
        EXPECT_NE(e, nullptr) << prefab;
        // The expectation above records the failure without stopping the test, so callers can get
        // null back.
        if (!e) return nullptr;
        // The lookups go by name and may give null, so a prefab needs neither component. One that
        // is present is switched off rather than removed.
        for (Component* c : {e->GetComponentByName("RoundEnemyMove"), e->GetComponentByName("EnemyMovement")})
            if (c) c->SetEnabled(false);
        // Overrides the prefab's own health. The prefab must carry an EnemyHealthManager, as the
        // pointer is not checked.
        e->GetComponent<EnemyHealthManager>()->enemyHealth = health;
        return e;
    }

    std::vector<nlohmann::json> Lines(const std::string& kind, const std::string& field = "",
                                      const std::string& value = "") const {
        std::vector<nlohmann::json> out;
        // The file is read afresh on each call, so lines written since the last call are included.
        std::ifstream in(tracePath);
        for (std::string line; std::getline(in, line);) {
            if (line.empty()) continue;
            auto j = nlohmann::json::parse(line);
            // On an object without a kind, the lookup adds a null, which equals no string, so the
            // line is passed over.
            if (j["kind"] != kind) continue;
            // An empty field name means that the kind alone decides. Otherwise the field must
            // exist and hold this exact string; a JSON number 5 does not match "5".
            if (!field.empty() && (!j.contains(field) || j[field] != value)) continue;
            out.push_back(j);
        }
        return out;
    }
    int Sounds(const std::string& name) const {
        // Counts exact names since SetUp. Load does not clear the list, so sounds from an earlier
        // level in the same test are included.
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
};

}  // namespace pk::test
