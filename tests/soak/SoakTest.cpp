#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "BuildPaths.hpp"
#include "app/Options.hpp"
#include "app/RunObserver.hpp"
#include "app/Runner.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/store/SqliteStore.hpp"

namespace pk {
namespace {

namespace fs = std::filesystem;

// Game seconds per level: PK_SOAK_SECONDS (tools/soak.sh runs long ones), short in CI.
double SoakSeconds() {
    const char* s = std::getenv("PK_SOAK_SECONDS");
    return s ? std::atof(s) : 40.0;
}
unsigned SoakSeed() {
    const char* s = std::getenv("PK_SOAK_SEED");
    return s ? static_cast<unsigned>(std::strtoul(s, nullptr, 10)) : 1u;
}

// Keys pressed and released at random, a few times a second, for the whole run.
std::string RandomInput(double seconds, unsigned seed) {
    std::mt19937 random(seed);
    const char* keys[] = {"left", "right", "up", "down", "x", "escape"};
    std::uniform_int_distribution<size_t> key(0, std::size(keys) - 1);
    std::uniform_real_distribution<double> gap(0.02, 0.6);
    std::map<std::string, bool> held;
    std::string out;
    for (double t = 0.5; t < seconds; t += gap(random)) {
        const std::string k = keys[key(random)];
        const bool down = !held[k];
        held[k] = down;
        char line[96];
        std::snprintf(line, sizeof line, "{\"t\": %.3f, \"%s\": \"%s\"}\n", t, down ? "down" : "up", k.c_str());
        out += line;
    }
    return out;
}

// What a freshly loaded scene holds, a frame after its load.
struct Counts {
    size_t objects = 0, routines = 0, bodies = 0, pooledFrames = 0;
};

// The most of each count over loads [from, to).
Counts Most(const std::vector<Counts>& loads, size_t from, size_t to) {
    Counts m;
    for (size_t i = from; i < to; ++i) {
        m.objects = std::max(m.objects, loads[i].objects);
        m.routines = std::max(m.routines, loads[i].routines);
        m.bodies = std::max(m.bodies, loads[i].bodies);
        m.pooledFrames = std::max(m.pooledFrames, loads[i].pooledFrames);
    }
    return m;
}

// Reloads the scene every ten seconds of play and notes what each load holds a frame later.
class Watch : public app::RunObserver {
public:
    std::map<std::string, std::vector<Counts>> loads;
    void FrameDone(Engine& engine) override {
        const int handle = engine.scenes().activeSceneHandle();
        if (handle != handle_) {
            handle_ = handle;
            sinceLoad_ = 0;
        }
        if (++sinceLoad_ == 2) {
            Counts c;
            for (auto& o : engine.objects()) c.objects += !o->destroyed();
            c.routines = engine.routines().Count();
            if (auto* physics = engine.GetSystem<PhysicsWorld>()) c.bodies = static_cast<size_t>(physics->bodyCount());
            c.pooledFrames = PooledRoutineFrames();
            loads[engine.scenes().activeScene().name].push_back(c);
        }
        if (++frames_ % 600 == 0 && !engine.scenes().loading()) engine.scenes().ReloadActiveScene();
    }

private:
    int handle_ = -1;
    long sinceLoad_ = 0, frames_ = 0;
};

class Soak : public ::testing::TestWithParam<std::string> {};

TEST_P(Soak, RandomPlayNeitherCrashesNorGrowsAndLeavesTheStoreIntact) {
    const std::string level = GetParam();
    const fs::path dir = fs::temp_directory_path() / ("pk-soak-" + level + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const double seconds = SoakSeconds();
    const unsigned seed = SoakSeed() * 1000u + static_cast<unsigned>(std::hash<std::string>{}(level) % 1000u);
    const std::string input = (dir / "input.jsonl").string();
    std::ofstream(input) << RandomInput(seconds, seed);

    app::Options o;
    o.headless = true;
    o.scene = level;
    o.seconds = seconds;
    o.seed = seed;
    o.inputFile = input;
    o.tracePath = (dir / "trace.jsonl").string();
    Watch watch;
    o.observer = &watch;
    ASSERT_EQ(app::RunGame(o, PK_CONTENT_DIR, dir.string()), 0) << level << " with seed " << seed;

    for (const auto& [scene, loads] : watch.loads) {
        // The first load may come before anything that outlives loads exists. From the second
        // on, the later half of the loads must hold no more than the earlier half: a routine
        // or object left behind at each load would add up (a routine on an object that
        // outlives loads may just be running at one of them, hence the small allowance).
        if (loads.size() < 3) continue;
        const size_t half = 1 + (loads.size() - 1) / 2;
        const Counts early = Most(loads, 1, half), late = Most(loads, half, loads.size());
        const std::string what = scene + " in the soak of " + level + " (seed " + std::to_string(seed) + ", " +
                                 std::to_string(loads.size()) + " loads)";
        EXPECT_LE(late.objects, early.objects + 4) << what;
        EXPECT_LE(late.bodies, early.bodies) << what;
        EXPECT_LE(late.routines, early.routines + 2) << what;
        EXPECT_LE(late.pooledFrames, early.pooledFrames + 16) << what;
    }
    EXPECT_GE(watch.loads[level].size(), seconds >= 30 ? 3u : 1u) << "the soak reloads the level";

    // The save file opens as it is, and SQLite finds nothing wrong in it.
    std::string error;
    auto store = SqliteStore::Open((dir / "progress.db").string(), &error);
    ASSERT_NE(store, nullptr) << error;
    store.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((dir / "progress.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::string verdict;
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "";
            return 0;
        },
        &verdict, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(verdict, "ok");
    fs::remove_all(dir);
}

std::vector<std::string> Levels() {
    Engine engine(PK_CONTENT_DIR);
    engine.scenes().LoadBuildList();
    std::vector<std::string> out;
    for (const std::string& name : engine.scenes().buildList())
        if (name.starts_with("Level_")) out.push_back(name);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Levels, Soak, ::testing::ValuesIn(Levels()), [](const auto& info) { return info.param; });

}  // namespace
}  // namespace pk
