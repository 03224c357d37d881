/*
 * Runs a bare engine with silent audio and, on request, fills it with a minimal playable level.
 * SetUp creates the engine and its systems before each test, but the player, body, level and
 * health pointers stay null until the test calls Build. Time moves only when the test calls
 * Frames. Sounds reported by the audio system collect in a list that Count searches.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BuildPaths.hpp"
#include "engine/audio/AudioEngineSystem.hpp"
#include "engine/audio/SilentBackend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/run/Prefs.hpp"
#include "engine/store/MemoryStore.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameData.hpp"
#include "game/core/TalvorSceneManager.hpp"
#include "game/core/UIManager.hpp"
#include "game/level/HealthManager.hpp"
#include "game/level/LevelManager.hpp"
#include "game/level/PlayerController.hpp"
#include "game/level/SetupLevel.hpp"
#include "tests/support/TestRun.hpp"

namespace pk::test {

// A small level built in code: ground from x -20 to 20 at y 0, the player standing on it,
// the level services on one object, and a catalogue of one level.
struct LevelFixture : ::testing::Test {
    TestRun run;
    // Refers into run, so run has to be declared first.
    MemoryStore& store = run.store;
    std::unique_ptr<Engine> engine;
    std::vector<std::string> sounds;
    // Borrowed pointers: the engine owns what they point to, so they dangle once it is reset.
    Input* input = nullptr;
    PlayerController* player = nullptr;
    Rigidbody2D* body = nullptr;
    LevelManager* level = nullptr;
    HealthManager* health = nullptr;

    void SetUp() override {
        // The carry-over is static and outlives a fixture, so it is cleared before the engine
        // exists and again after it is gone.
        LevelManager::ResetCarryOver(true);
        GameTool::AudioManager::mixBuffer.clear();
        engine = std::make_unique<Engine>(PK_CONTENT_DIR);
        auto in = std::make_unique<Input>();
        // The raw pointer is taken before the move, which leaves the unique_ptr empty.
        input = in.get();
        engine->AddSystem(std::move(in));
        PhysicsWorld::Install(*engine);
        engine->AddSystem(std::make_unique<TweenSystem>());
        auto audio = std::make_unique<AudioSystem>(std::make_unique<SilentBackend>());
        audio->LoadRecipes(PK_CONTENT_DIR);
        // The hook captures this fixture and keeps reports of kind "sound" only, in the order they
        // arrive.
        audio->SetReportHook([this](std::string_view k, std::string_view n) {
            if (k == "sound") sounds.emplace_back(n);
        });
        engine->AddSystem(std::make_unique<AudioEngineSystem>(std::move(audio)));
    }
    void TearDown() override {
        engine.reset();
        LevelManager::ResetCarryOver(true);
    }

    // Adds a collider but no Rigidbody2D; a test that needs a moving body adds one to the returned
    // object.
    GameObject* Box(const char* name, Vec2 pos, Vec2 size, const char* tag, const char* layer, bool trigger = false) {
        GameObject* go = engine->CreateObject(name);
        go->SetTag(tag);
        go->SetLayer(engine->LayerFromName(layer));
        go->transform()->SetPosition(pos);
        auto* c = go->AddComponent<BoxCollider2D>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return go;
    }

    // Builds the level; the player starts at start (a fresh start unless currentPos is set).
    void Build(Vec2 start = {-10, 0.8f}) {
        GameObject* sys = engine->CreateObject("Systems");
        auto* tsm = sys->AddComponent<TalvorSceneManager>();
        tsm->levelSceneData.levels = {{"Level_01", LevelType::Coin, "", false}};
        sys->AddComponent<GameTool::AudioManager>();
        sys->AddComponent<GameTool::UIManager>();
        health = sys->AddComponent<HealthManager>();
        // Centred at y -0.5 and 1 high, so its top lies at y 0.
        Box("Ground", {0, -0.5f}, {40, 1}, "Ground", "Ground");
        GameObject* p = engine->CreateObject("Player");
        p->SetTag("Player");
        p->SetLayer(engine->LayerFromName("Player"));
        // With a collider radius of 0.7, the default start at y 0.8 leaves a gap of 0.1 above the
        // ground, so the player drops slightly in the first frames.
        p->transform()->SetPosition(start);
        body = p->AddComponent<Rigidbody2D>();
        body->SetGravityScale(3);
        body->SetFreezeRotation(true);
        body->SetLinearDrag(2.5f);
        // The ground test looks 0.76 below the centre: the body's bottom sits about there.
        p->AddComponent<CircleCollider2D>()->SetRadius(0.7f);
        player = p->AddComponent<PlayerController>();
        player->groundCheckRadius = 0.15f;
        GameObject* gc = engine->CreateObject("GroundCheck", p->transform());
        player->GroundCheck = Ref<GameObject>(gc);
        level = sys->AddComponent<LevelManager>();
        level->player = Ref<PlayerController>(player);
        auto* setup = sys->AddComponent<SetupLevel>();
        setup->starPos = start;
        setup->typeMap = TypeMap::Factory;  // no rain draw in these tests
    }

    void Frames(int n) {
        // Steps are fixed at 1/60 s whatever the real time: Frames(30) is half a second of play.
        for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60);
    }
    // Only queues the event and runs no frame itself; a held key needs a later call with down
    // false to release it.
    void Key(const char* name, bool down) {
        InputEvent e;
        e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        e.name = name;
        input->Queue(e);
    }
    // Counts exact name matches since the test began, unless the test clears the list itself.
    int Count(const std::string& s) const {
        int n = 0;
        for (auto& x : sounds) n += (x == s);
        return n;
    }
};

}  // namespace pk::test
