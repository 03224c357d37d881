/*
 * Checks the shipped content in two ways: in process, by reading the build list, level catalogue
 * and scene files, and from outside, by running the game headless and reading its trace. The
 * outside runs turn each trace line into a JSON object whose kind field tells scene, level, page
 * and log lines apart. Together they hold the content to a fixed scene order, resolvable
 * references and runs without error lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../../app/RunHelpers.hpp"
#include "BuildPaths.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/run/Prefs.hpp"
#include "engine/store/MemoryStore.hpp"
#include "game/core/LevelProgress.hpp"
#include "game/core/TalvorSceneManager.hpp"
#include "game/core/Ultil.hpp"
#include "tests/support/TestRun.hpp"

using namespace pk;

namespace {

// Returns a copy of the names, since the list belongs to an engine that is gone by the time the
// caller uses it. The inner block ends the engine before the TestRun.
std::vector<std::string> BuildList() {
    TestRun run;
    std::vector<std::string> names;
    {
        Engine engine(PK_CONTENT_DIR);
        engine.scenes().LoadBuildList();
        names = engine.scenes().buildList();
    }
    return names;
}

// Reads one JSON object per line and skips empty lines. A line that is not valid JSON throws,
// which fails the calling test.
std::vector<nlohmann::json> TraceLines(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::istringstream in(test::ReadFile(path));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

// Runs the game headless from a scene; returns the trace.
std::vector<nlohmann::json> RunFrom(const std::string& scene, const std::string& tag, double seconds) {
    // The tag names the data folder, which also holds the trace, so each run needs a tag of its
    // own to keep results apart.
    std::string dir = test::FreshDir("content_" + tag);
    // An empty scene name leaves out the --scene option, and the game then begins at its normal
    // first scene.
    std::string args = "--headless --data-dir " + dir + " --seconds " + std::to_string(seconds) + " --trace " + dir +
                       "/trace.jsonl" + (scene.empty() ? "" : " --scene " + scene);
    test::RunResult r = test::RunBinary(args);
    // An EXPECT, because the fatal ASSERT form cannot be used in a function that returns a value;
    // the trace is read even after a failed run.
    EXPECT_EQ(r.exitCode, 0) << r.out;
    return TraceLines(dir + "/trace.jsonl");
}

TEST(BuildContent, TheStartScreensComeFirstAndLevelNSitsAtBuildIndexNPlus2) {
    std::vector<std::string> names = BuildList();
    // Three start screens and at least one level.
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names[0], "Logo");
    EXPECT_EQ(names[1], "Main_Menu");
    EXPECT_EQ(names[2], "LoadingScreen");

    LevelProgressData catalogue;
    std::string err;
    ASSERT_TRUE(catalogue.Load(std::string(PK_CONTENT_DIR) + "/LevelProgress.json", err)) << err;
    ASSERT_FALSE(catalogue.levels.empty());
    for (size_t i = 0; i < catalogue.levels.size(); ++i) {
        const LevelProgress& e = catalogue.levels[i];
        int n = TalvorSceneManager::NumberOfSceneName(e.scene);
        EXPECT_EQ(n, static_cast<int>(i) + 1) << e.scene << " is entry " << i << " of the catalogue";
        auto at = std::find(names.begin(), names.end(), e.scene);
        ASSERT_NE(at, names.end()) << e.scene << " is not in the build list";
        // Ties catalogue, scene name and build index together: entry 0 must have number 1 and sit
        // at index 3, right after the three start screens. Inserting a scene before the levels
        // breaks this for all of them.
        EXPECT_EQ(at - names.begin(), n + 2) << e.scene;
        EXPECT_FALSE(e.iconLevel.empty()) << e.scene << " has no icon";
    }
    EXPECT_FALSE(catalogue.iconCoin.empty());
}

TEST(BuildContent, EveryBuildListSceneResolvesEveryReference) {
    TestRun run;
    {
        Engine engine(PK_CONTENT_DIR);
        PhysicsWorld::Install(engine);  // the game's layer names
        engine.scenes().LoadBuildList();
        for (const std::string& name : engine.scenes().buildList()) {
            std::string path = engine.scenes().PathOf(name);
            ASSERT_TRUE(std::filesystem::exists(path)) << name << ": no scene file " << path;
            // A failed expectation does not stop the loop, so one run reports the broken scenes
            // together; only a missing scene file ends the test at once.
            EXPECT_NO_THROW(SceneLoader::Validate(engine, ReadJsonFile(path), path)) << name;
        }
    }
}

// Each scene started on its own (as --scene does) runs without an error line: no missing
// service created empty, no sprite or rig that does not exist, no failing reference.
TEST(BuildContent, EveryBuildListSceneRunsOnItsOwnWithoutErrors) {
    for (const std::string& name : BuildList()) {
        SCOPED_TRACE(name);
        auto trace = RunFrom(name, "alone_" + name, 1.5);
        auto first = std::find_if(trace.begin(), trace.end(), [](auto& l) { return l.value("kind", "") == "scene"; });
        // The iterator is dereferenced on the next line, so a trace without a scene entry has to
        // stop the test here.
        ASSERT_NE(first, trace.end());
        EXPECT_EQ(first->value("name", ""), name);
        for (auto& line : trace) {
            if (line.value("kind", "") == "log") {
                EXPECT_NE(line.value("level", ""), "error") << line.dump();
            }
        }
    }
}

TEST(BuildContent, AFreshStartGoesFromTheLogoThroughTheLoadingScreenIntoLevel01) {
    auto trace = RunFrom("", "start", 6);
    std::vector<std::string> scenes;
    bool levelStarted = false, gamePage = false;
    for (auto& line : trace) {
        std::string kind = line.value("kind", "");
        if (kind == "scene") scenes.push_back(line.value("name", ""));
        if (kind == "level" && line.value("event", "") == "start" && line.value("name", "") == "Level_01")
            levelStarted = true;
        if (kind == "page" && line.value("name", "") == "GamePage") gamePage = true;
        if (kind == "log") {
            EXPECT_NE(line.value("level", ""), "error") << line.dump();
        }
    }
    // The whole list is compared, so a visit to Main_Menu or a scene loaded twice fails as well.
    EXPECT_EQ(scenes, (std::vector<std::string>{"Logo", "LoadingScreen", "Level_01"}));
    EXPECT_TRUE(levelStarted);
    EXPECT_TRUE(gamePage);
}

}  // namespace
