#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BuildPaths.hpp"
#include "engine/audio/AudioEngineSystem.hpp"
#include "engine/audio/SilentBackend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/UISystem.hpp"
#include "game/core/AudioManager.hpp"
#include "game/level/HealthManager.hpp"
#include "game/level/LevelManager.hpp"
#include "game/level/PlayerController.hpp"
#include "game/level/ScoreManager.hpp"
#include "tests/support/TestRun.hpp"

namespace pk::test {

// A fixture level from data/ (the base instances, the shipped prefabs) in a run with input,
// UI, physics, tweens with the named shakes, and silent audio whose sounds are logged with
// their game times. Frames advance 1/60 s as in a headless run.
struct LevelWorld : ::testing::Test {
    TestRun run;
    std::unique_ptr<Engine> engine;
    std::vector<std::pair<std::string, double>> sounds;

    void SetUp() override {
        LevelManager::ResetCarryOver(true);
        ScoreManager::Reset();
        GameTool::AudioManager::mixBuffer.clear();
        engine = std::make_unique<Engine>(PK_CONTENT_DIR);
        engine->AddSystem(std::make_unique<Input>());
        engine->AddSystem(std::make_unique<UISystem>(*engine));
        PhysicsWorld::Install(*engine);
        auto tweens = std::make_unique<TweenSystem>();
        std::string error;
        EXPECT_TRUE(tweens->shake().LoadPresets(std::string(PK_CONTENT_DIR) + "/shake_presets.json", error)) << error;
        engine->AddSystem(std::move(tweens));
        auto audio = std::make_unique<AudioSystem>(std::make_unique<SilentBackend>());
        audio->LoadRecipes(PK_CONTENT_DIR);
        audio->SetReportHook([this](std::string_view kind, std::string_view name) {
            if (kind == "sound") sounds.emplace_back(std::string(name), engine->clock().time);
        });
        engine->AddSystem(std::make_unique<AudioEngineSystem>(std::move(audio)));
    }
    void TearDown() override {
        engine.reset();
        LevelManager::ResetCarryOver(true);
        ScoreManager::Reset();
    }

    // Loads data/<file> and runs its first frame (the level starts).
    void Load(const std::string& file) {
        std::string error;
        ASSERT_TRUE(engine->scenes().LoadNow(std::string(PK_TEST_DATA_DIR) + "/" + file, &error)) << error;
        Frame();
    }
    // By the id the scene gives it: "fuse1" for an instance, "fuse1/Bomb" for a part of it.
    GameObject* Obj(const std::string& id) const {
        for (auto& o : engine->objects())
            if (!o->destroyed() && o->sceneId() == id) return o.get();
        ADD_FAILURE() << "no object with the id " << id;
        return nullptr;
    }
    template <class T>
    T* Comp(const std::string& id) const {
        GameObject* go = Obj(id);
        T* c = go ? go->GetComponentInChildren<T>(true) : nullptr;
        EXPECT_NE(c, nullptr) << "no component on or below " << id;
        return c;
    }

    static constexpr float kFrame = 1.0f / 60;
    void Frame() { engine->Frame(kFrame); }
    void Run(float seconds, const std::function<void()>& each = {}) {
        int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Frame();
            if (each) each();
        }
    }
    // Runs frame by frame until done() or the time is up; false when it timed out.
    bool RunUntil(const std::function<bool()>& done, float limit) {
        for (float t = 0; t < limit; t += kFrame) {
            Frame();
            if (done()) return true;
        }
        return false;
    }
    double time() const { return engine->clock().time; }

    PlayerController* player() const { return LevelManager::Instance()->player.Get(); }
    Rigidbody2D* playerBody() const { return player()->GetComponent<Rigidbody2D>(); }
    HealthManager* health() const { return HealthManager::Instance(); }
    // Puts the player somewhere else at once, at rest.
    void PlacePlayer(Vec2 where) {
        player()->transform()->SetPosition(where);
        playerBody()->SetVelocity({0, 0});
    }
    // Enough hit points that no test dies of what it measures.
    void Toughen(float hp = 100) { health()->currentHealth = health()->startHeath = hp; }

    std::vector<double> SoundTimes(const std::string& name) const {
        std::vector<double> t;
        for (auto& [n, at] : sounds)
            if (n == name) t.push_back(at);
        return t;
    }
};

inline Vec2 WorldPos(const GameObject* go) { return go->transform()->position(); }

}  // namespace pk::test
