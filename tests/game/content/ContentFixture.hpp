/*
 * Gives tests the shipped content on a running engine without sound or picture. SetUp builds the
 * engine and its systems, LoadFile brings in a scene, and Key and Frames then drive it. Key events
 * are only queued, so a frame must follow before they have an effect.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BuildPaths.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/run/Prefs.hpp"
#include "engine/store/MemoryStore.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/UISystem.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/level/LevelManager.hpp"
#include "tests/support/TestRun.hpp"

namespace pk::test {

// The shipped content with input, UI, physics and tweens (no audio or rendering), on a
// fresh in-memory store; frames advance 1/60 s as in a headless run.
struct ContentWorld : ::testing::Test {
    // Declared before store, which refers into it, and before the engine, so it outlives both.
    TestRun run;
    MemoryStore& store = run.store;
    std::unique_ptr<Engine> engine;
    Input* input = nullptr;

    void SetUp() override {
        // Carry-over is shared by the whole process, so it is reset here and again in TearDown to
        // keep one test's level state out of the next.
        LevelManager::ResetCarryOver(true);
        engine = std::make_unique<Engine>(PK_CONTENT_DIR);
        auto in = std::make_unique<Input>();
        input = in.get();
        engine->AddSystem(std::move(in));
        engine->AddSystem(std::make_unique<UISystem>(*engine));
        PhysicsWorld::Install(*engine);
        engine->AddSystem(std::make_unique<TweenSystem>());
    }
    void TearDown() override {
        engine.reset();
        LevelManager::ResetCarryOver(true);
    }

    // A failed load ends only this helper, as ASSERT returns from the current function; the caller
    // carries on.
    void LoadFile(const std::string& path) {
        std::string error;
        ASSERT_TRUE(engine->scenes().LoadNow(path, &error)) << error;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60);
    }
    // A key pressed here stays down until the matching release is queued, whatever number of
    // frames lies between.
    void Key(const char* name, bool down) {
        InputEvent e;
        e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        e.name = name;
        input->Queue(e);
    }
};

}  // namespace pk::test
