/*
 * Runs the core game services on the shipped content while recording what they would play and what
 * they log. The audio system reports plays through a hook into one list, and a log sink fills the
 * other. SetUp connects both and TearDown undoes them in the order their lifetimes need; tests
 * advance time with Frames and then query the two lists.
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
#include "engine/core/Log.hpp"
#include "engine/run/Prefs.hpp"
#include "engine/store/MemoryStore.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "game/core/EventDispatcher.hpp"
#include "tests/support/TestRun.hpp"

namespace pk::test {

// An engine with the real content, a memory store, tweens and silent audio whose plays are
// recorded, and the log captured.
struct CoreFixture : ::testing::Test {
    TestRun run;
    MemoryStore& store = run.store;
    std::unique_ptr<Engine> engine;
    std::vector<std::string> played;  // "sound:name" / "music:name"
    std::vector<std::string> logs;
    int sink = 0;

    void SetUp() override {
        engine = std::make_unique<Engine>(PK_CONTENT_DIR);
        engine->scenes().LoadBuildList();
        engine->AddSystem(std::make_unique<TweenSystem>());
        auto audio = std::make_unique<AudioSystem>(std::make_unique<SilentBackend>());
        audio->LoadRecipes(PK_CONTENT_DIR);
        // The hook writes into this fixture, so the audio system must not outlive it; TearDown
        // destroys the engine, which owns it, while the list still exists.
        audio->SetReportHook([this](std::string_view k, std::string_view n) {
            played.push_back(std::string(k) + ":" + std::string(n));
        });
        engine->AddSystem(std::make_unique<AudioEngineSystem>(std::move(audio)));
        // Added last, so log lines from building the engine are not in the list. Every level is
        // recorded.
        sink = Log::AddSink([this](LogLevel, std::string_view t) { logs.emplace_back(t); });
    }
    void TearDown() override {
        // Removed before the engine goes, so lines logged during its shutdown are not recorded.
        Log::RemoveSink(sink);
        engine.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60);
    }
    // Counts exact matches including the prefix, as in "sound:star".
    int Count(const std::string& what) const {
        int c = 0;
        for (auto& p : played) c += (p == what);
        return c;
    }
    // Matches any part of any line logged since SetUp or since the list was last cleared.
    bool Logged(const std::string& part) const {
        for (auto& l : logs)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace pk::test
