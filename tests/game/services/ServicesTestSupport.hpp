/*
 * Gives services tests an engine whose outside world is replaced by fakes and recorders. SetUp
 * installs settings, analytics, network probe, link opener and service factories before it creates
 * the engine, then opens a trace file in a temporary folder. A test creates components, steps
 * frames of 1/60 s and reads the effects back from the opened links, the trace, the log or the
 * fakes. The fakes come into being only when a factory is called, so scripts for them must be set
 * before that.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BuildPaths.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Trace.hpp"
#include "engine/run/Prefs.hpp"
#include "engine/store/MemoryStore.hpp"
#include "game/services/Analytics.hpp"
#include "game/services/FakeAnalytics.hpp"
#include "game/services/FakeMediationService.hpp"
#include "game/services/FakeRemoteConfig.hpp"
#include "game/services/SDK.hpp"
#include "game/services/ServiceSettings.hpp"
#include "game/services/ServicesConfig.hpp"
#include "tests/support/TestRun.hpp"

namespace pk::test {

// A fresh folder under the system's temporary directory, removed afterwards.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // The process id keeps test programs running side by side apart, and the counter keeps
        // several folders within one process apart.
        path = std::filesystem::temp_directory_path() /
               ("pk-services-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        // A process that had the same id may have ended without cleaning up, so leftovers are
        // cleared first.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        // The overload with an error code does not throw on a failed removal, as a destructor must
        // not.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(path / name) << text; }
    // A static inside an inline function is one object for the whole program, so test files linked
    // together draw from the same count.
    static int& counter() {
        static int c = 0;
        return c;
    }
};

// Blank lines are skipped; a line that is not valid JSON makes parse throw, which fails the test.
inline std::vector<nlohmann::json> ReadJsonLines(const std::string& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

// Lines written to the log while it lives.
struct LogCapture {
    std::vector<std::pair<LogLevel, std::string>> lines;
    int id;
    LogCapture() {
        // The sink holds this pointer, so a LogCapture must stay where it was made and not be
        // copied. The destructor takes the sink out before lines is destroyed.
        id = Log::AddSink([this](LogLevel l, std::string_view t) { lines.emplace_back(l, std::string(t)); });
    }
    ~LogCapture() { Log::RemoveSink(id); }
    // Matches atLeast and the levels above it; by default every level from Debug up counts.
    bool Has(const std::string& part, LogLevel atLeast = LogLevel::Debug) const {
        for (auto& [l, t] : lines)
            if (l >= atLeast && t.find(part) != std::string::npos) return true;
        return false;
    }
};

// The settings every services test starts from (the shipped file's values matter only
// where a test says so).
inline ServiceSettings TestSettings() {
    ServiceSettings s;
    s.applicationId = "com.orrinlabs.pebbleknight";
    s.storeWebAddress = "https://play.google.com";
    s.androidVersionCode = 11;
    s.AndroidApiInfor.BundleId = s.applicationId;
    s.AndroidApiInfor.StoreLink = "Orrin Labs";
    s.AndroidApiInfor.versionCode = 11;
    s.AndroidApiInfor.IsUseBanner = true;
    s.AndroidApiInfor.IsUseInterstitial = true;
    s.AndroidApiInfor.IsEnableDebug = true;
    s.placeholderAds = {1, 5, 1, 5, 1.5};
    return s;
}

// An engine, an in-memory store, a trace file, fake analytics, remote configuration and
// mediation, a recording system opener and a network that is up.
struct ServicesFixture : ::testing::Test {
    // Declared first because store refers into it; members are destroyed in reverse order, so it
    // also outlives the others.
    TestRun run;
    MemoryStore& store = run.store;
    TempDir dir;
    Trace trace;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    // Filled by the factories below and not owned: null until a service is made, and dangling once
    // its owner has destroyed it.
    FakeRemoteConfig* remote = nullptr;
    FakeMediationService* mediation = nullptr;
    std::vector<std::string> opened;
    // Applied to each fake as it is made.
    std::function<void(FakeRemoteConfig&)> scriptRemote = [](FakeRemoteConfig&) {};
    std::function<void(FakeMediationService&)> scriptMediation = [](FakeMediationService&) {};

    void SetUp() override {
        ServiceSettings::SetOverride(TestSettings());
        Analytics::SetBackend(analytics);
        ServicesConfig::SetNetworkProbe([] { return true; });
        ServicesConfig::SetSystemOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        ServicesConfig::SetRemoteConfigFactory([this] {
            auto f = std::make_unique<FakeRemoteConfig>();
            // The script runs before the service is handed over, so its settings are in place for
            // the first call.
            scriptRemote(*f);
            remote = f.get();
            return f;
        });
        ServicesConfig::SetMediationFactory([this] {
            auto f = std::make_unique<FakeMediationService>();
            scriptMediation(*f);
            mediation = f.get();
            return std::unique_ptr<MediationService>(std::move(f));
        });
        engine = std::make_unique<Engine>(PK_CONTENT_DIR);
        ASSERT_TRUE(trace.Open(dir / "trace.jsonl"));
        // The trace reads time and frame number through pointers into the engine's clock, so it
        // must not be written to once the engine is gone.
        trace.SetClock(&engine->clock().unscaledTime, &engine->clock().frameCount);
        Trace::SetCurrent(&trace);
    }
    void TearDown() override {
        // The engine goes first, while the trace and analytics that its objects may still use are
        // in place. The globals are then reset so that nothing points into this fixture.
        engine.reset();
        Trace::SetCurrent(nullptr);
        trace.Close();
        Analytics::SetBackend(nullptr);
        ServiceSettings::SetOverride(std::nullopt);
    }

    SDK* MakeSdk() { return engine->CreateObject("SDK")->AddComponent<SDK>(); }
    // An SDK whose start-up has run to the end.
    SDK* StartedSdk() {
        SDK* sdk = MakeSdk();
        // Ten frames are a limit for fakes, which need no real time; a fetch over a network has to
        // be waited for by the clock instead.
        for (int i = 0; i < 10 && !sdk->IsStartupFinished; ++i) Step();
        EXPECT_TRUE(sdk->IsStartupFinished);
        return sdk;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Frame(1.0f / 60);
    }
    // Adding 0.5 before the cut rounds to the nearest frame: 0.5 s gives 30 frames, 0.99 s gives
    // 59.
    void StepSeconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }

    // Reads the file afresh on each call and so covers everything traced since SetUp.
    std::vector<nlohmann::json> TraceLines(const std::string& kind) {
        std::vector<nlohmann::json> out;
        for (auto& j : ReadJsonLines(dir / "trace.jsonl"))
            if (j["kind"] == kind) out.push_back(j);
        return out;
    }
    std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        for (auto& j : TraceLines("toast")) out.push_back(j["text"]);
        return out;
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> out;
        for (auto& e : analytics->events) out.push_back(e.name);
        return out;
    }
};

}  // namespace pk::test
