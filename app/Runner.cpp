#include "app/Runner.hpp"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/Systems.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/Trace.hpp"
#include "engine/device/DesktopDevices.hpp"
#include "engine/run/RunContext.hpp"
#include "engine/store/SqliteStore.hpp"
#include "game/levels/RunReport.hpp"
#include "game/services/RUVOAnalytic.hpp"
#include "game/services/ServicesConfig.hpp"

namespace pk::app {

namespace {
// What a headless run does when no --seconds is given.
constexpr double kDefaultHeadlessSeconds = 30.0;

// Assigns whichever type the variant holds, so numbers stay JSON numbers and strings stay strings.
nlohmann::ordered_json ValueJson(const StoreValue& v) {
    nlohmann::ordered_json j;
    std::visit([&](const auto& x) { j = x; }, v);
    return j;
}

// Rounds to three decimals, so 1.23456 is written as 1.235. Working in double keeps float noise
// out of the printed digits.
double Millis(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

// The run's last trace line: the scene it ended in and where the player was (the outermost
// object tagged "Player", active ones first), so a failed replay can say how far it got.
void TraceEnd(Engine& engine, Trace& trace) {
    GameObject* player = nullptr;
    for (auto& o : engine.objects()) {
        GameObject* go = o.get();
        if (go->destroyed() || !go->CompareTag("Player")) continue;
        // Climbs to the nearest ancestor with the same tag; finding one means this object is only
        // a part of the player.
        Transform* up = go->transform()->parent();
        while (up && !up->gameObject()->CompareTag("Player")) up = up->parent();
        if (up) continue;
        // The first match is kept unless a later one is active and the kept one is not.
        if (!player || (go->activeInHierarchy() && !player->activeInHierarchy())) player = go;
    }
    nlohmann::ordered_json f;
    f["scene"] = engine.scenes().activeScene().name;
    if (player) {
        Vec2 p = player->transform()->position();
        f["player"] = {Millis(p.x), Millis(p.y)};
    } else {
        f["player"] = nullptr;
    }
    levels::AddRunEndFacts(engine, f);
    trace.Emit("end", f);
}
}  // namespace

int ListScenes(const std::string& contentDir) {
    Engine engine(contentDir);
    try {
        engine.scenes().LoadBuildList();
    } catch (const SceneError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    const auto& list = engine.scenes().buildList();
    for (size_t i = 0; i < list.size(); ++i) std::printf("%zu %s\n", i, list[i].c_str());
    return 0;
}

namespace {
// The run's lasting parts, built before the engine: the save store, the clock (--now or the
// system's) and, in the window, the desktop's devices. Headless runs keep the scripted
// devices, which open nothing outside the process.
RunContext::Parts MakeRunParts(const Options& o, const std::string& dataDir) {
    RunContext::Parts parts;
    parts.store = SqliteStore::OpenOrRecover(dataDir + "/progress.db");
    if (o.now) parts.clock = std::make_unique<SimulatedWallClock>(*o.now);
    if (!o.headless) {
        parts.devices.urls = std::make_unique<DesktopUrlLauncher>();
        parts.devices.sharing = std::make_unique<DesktopSharing>(*parts.devices.urls);
        parts.devices.apps = std::make_unique<DesktopInstalledApps>();
        parts.devices.photos = std::make_unique<DesktopPhotoPicker>();
    }
    return parts;
}

// Removes the log sink when the run ends, after the engine: shutdown lines are traced too.
struct LogToTrace {
    explicit LogToTrace(Trace& trace)
        : sink(Log::AddSink([&trace](LogLevel level, std::string_view text) {
              if (level == LogLevel::Debug) return;
              trace.Emit("log", {{"level", Log::LevelName(level)}, {"text", std::string(text)}});
          })) {}
    ~LogToTrace() { Log::RemoveSink(sink); }
    int sink;
};
}  // namespace

int RunGame(const Options& o, const std::string& contentDir, const std::string& dataDir) {
    RunContext context(MakeRunParts(o, dataDir));
    Trace& trace = context.trace();
    if (!o.tracePath.empty() && !trace.Open(o.tracePath)) {
        std::fprintf(stderr, "cannot write trace file \"%s\"\n", o.tracePath.c_str());
        return 2;
    }
    if (!o.headless)
        context.devices().notifications =
            std::make_unique<DesktopNotifications>(dataDir + "/notifications.json", context.clock());
    LogToTrace logToTrace(trace);
    KeyValueStore& store = context.store();
    store.SetWriteObserver([&trace](const std::string& key, const StoreValue& v) {
        trace.Emit("store", {{"key", key}, {"value", ValueJson(v)}});
    });
    store.SetDeleteObserver([&trace](const std::string& key) {
        trace.Emit("store", {{"key", key}, {"value", nullptr}});
    });
    ServicesConfig::SetDataDir(dataDir);
    ServicesConfig::SetDevAds(o.devAds);

    // The engine goes before the context: every scene is torn down (and pays, saves and
    // traces what it owes) while the store and the trace are still there.
    auto engine = std::make_unique<Engine>(contentDir);
    engine->random().Seed(o.seed);
    trace.SetClock(&engine->clock().unscaledTime, &engine->clock().frameCount);
    auto* simulated = dynamic_cast<SimulatedWallClock*>(&context.clock());
    if (simulated) {
        simulated->Follow(&engine->clock().unscaledTime);
        trace.Emit("clock", {{"now", o.now->Iso()}});
    }
    SystemsConfig cfg;
    cfg.headless = o.headless;
    cfg.dataDir = dataDir;
    cfg.options = &o;
    cfg.photos = dynamic_cast<DesktopPhotoPicker*>(context.devices().photos.get());
    if (!o.headless) cfg.notifications = context.devices().notifications.get();

    int exitCode = 0;
    bool started = false;
    auto finish = [&](int code) {
        // The play-time tracker writes the session's length while the scene is still up.
        if (started) RUVOPlugins::RUVOAnalytic::Instance()->OnApplicationQuit();
        trace.HoldClock();
        if (simulated) simulated->Follow(nullptr);
        engine.reset();
        RemoveSystems(cfg);
        return code;
    };

    try {
        engine->scenes().LoadBuildList();
    } catch (const SceneError& e) {
        Log::Error(e.what());
        return finish(2);
    }
    std::string err;
    if (!AddSystems(*engine, cfg, err)) {
        Log::Error(err);
        return finish(2);
    }

    engine->scenes().onSceneLoaded = [&trace](const SceneInfo& s) {
        trace.Emit("scene", {{"name", s.name}, {"index", s.buildIndex}});
    };
    engine->scenes().onLoadError = [&](const std::string&) {
        // A bad scene stops a headless run with a failure; the window game stays where it is.
        if (o.headless) {
            exitCode = 2;
            engine->Quit();
        }
    };

    std::string first = !o.sceneFile.empty() ? o.sceneFile : !o.scene.empty() ? o.scene : engine->scenes().NameOf(0);
    if (!o.scene.empty() && engine->scenes().BuildIndexOf(o.scene) < 0) {
        Log::Error("scene \"" + o.scene + "\" is not in the build list (see --list-scenes)");
        return finish(2);
    }
    if (first.empty()) {
        Log::Error("the build list is empty");
        return finish(2);
    }
    if (!engine->scenes().LoadNow(first, &err)) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return finish(2);
    }
    started = true;

    if (o.headless) {
        const double limit = o.seconds.value_or(kDefaultHeadlessSeconds);
        const float dt = 1.0f / 60.0f;
        while (!engine->quitRequested() && engine->clock().unscaledTime + 1e-9 < limit) {
            BeforeFrame(*engine, cfg);
            engine->Frame(dt);
            AfterFrame(*engine, cfg);
        }
    } else {
        RunWindowLoop(*engine, cfg);
    }
    TraceEnd(*engine, trace);
    return finish(exitCode);
}

}  // namespace pk::app
