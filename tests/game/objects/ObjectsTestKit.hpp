#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "BuildPaths.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/run/Prefs.hpp"
#include "engine/store/MemoryStore.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "tests/support/TestRun.hpp"

namespace pk::test {

// A world with physics and tweens, a fresh in-memory store, and a fixture scene from data/.
struct ObjectsWorld : ::testing::Test {
    TestRun run;
    MemoryStore& store = run.store;
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        engine = std::make_unique<Engine>(PK_CONTENT_DIR);
        PhysicsWorld::Install(*engine);  // with the game's layers
        engine->AddSystem(std::make_unique<TweenSystem>());
    }
    void TearDown() override { engine.reset(); }

    void Load(const std::string& fixture) {
        std::string error;
        ASSERT_TRUE(engine->scenes().LoadNow(std::string(PK_TEST_DATA_DIR) + "/" + fixture, &error)) << error;
    }
    GameObject* Obj(const std::string& path) const {
        GameObject* go = engine->Find(path);
        EXPECT_NE(go, nullptr) << "no object " << path;
        return go;
    }
    template <class T>
    T* Comp(const std::string& path) const {
        GameObject* go = Obj(path);
        T* c = go ? go->GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << "no component on " << path;
        return c;
    }

    static constexpr float kFrame = 1.0f / 60;
    void Frame() { engine->Frame(kFrame); }
    // Runs whole frames for about `seconds` of real time, calling `each` after every frame.
    void Run(float seconds, const std::function<void()>& each = {}) {
        int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            Frame();
            if (each) each();
        }
    }
    // Puts an object (and its body) somewhere else at once, as a teleport.
    void Place(const std::string& path, Vec2 where) {
        GameObject* go = Obj(path);
        go->transform()->SetPosition(where);
        if (auto* body = go->GetComponent<Rigidbody2D>()) {
            body->SetVelocity({0, 0});
            body->SetAngularVelocity(0);
        }
    }
    double time() const { return engine->clock().time; }
};

inline Vec2 PosOf(GameObject* go) { return go->transform()->position(); }

}  // namespace pk::test
