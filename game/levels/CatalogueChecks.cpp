/*
 * Registers a content check that compares LevelProgress.json with the build list and the files on
 * disk. It walks the catalogue entries first, collecting their scene names, then uses that
 * collection to find levels in the build list that no entry names. Problems are appended as text
 * and the walk goes on, so one run can report many.
 */
#include "game/levels/CatalogueChecks.hpp"

#include <filesystem>
#include <map>

#include "engine/core/Engine.hpp"
#include "engine/core/Validation.hpp"
#include "game/core/LevelProgress.hpp"
#include "game/core/TalvorSceneManager.hpp"

namespace pk::levels {

namespace {

// The level map and the catalogue tools count on scene names "Level_" + at least two digits.
bool LevelName(const std::string& scene) {
    // The prefix takes 6 characters, so 8 is the shortest length with two digits: "Level_05"
    // passes and "Level_5" does not.
    if (scene.rfind("Level_", 0) != 0 || scene.size() < 8) return false;
    for (size_t i = 6; i < scene.size(); ++i)
        if (scene[i] < '0' || scene[i] > '9') return false;
    return true;
}

[[maybe_unused]] const bool kRegistered = ContentChecks::Add(
    {"catalogue", [](Engine& engine, std::vector<std::string>& problems) { CheckCatalogue(engine, problems); }});

}  // namespace

void CheckCatalogue(Engine& engine, std::vector<std::string>& problems) {
    const std::string file = engine.ContentPath("LevelProgress.json");
    LevelProgressData catalogue;
    std::string err;
    if (!catalogue.Load(file, err)) {
        // Stops here, since an unloaded catalogue would make every level in the build list look
        // unnamed.
        problems.push_back(err);
        return;
    }
    const std::vector<std::string>& build = engine.scenes().buildList();
    std::map<std::string, size_t> seen;
    for (size_t i = 0; i < catalogue.levels.size(); ++i) {
        const std::string& scene = catalogue.levels[i].scene;
        const std::string where =
            file + ": object \"levels[" + std::to_string(i) + "]\": field \"scene\": \"" + scene + "\" ";
        if (!LevelName(scene)) {
            problems.push_back(where + "is not a level scene name (\"Level_\" and at least two digits)");
            // The number taken from the name further down needs the digits, so a malformed name
            // goes no further.
            continue;
        }
        // emplace keeps the first index: if entries 3 and 7 share a scene, entry 7 is reported as
        // already being levels[3].
        if (auto [it, fresh] = seen.emplace(scene, i); !fresh) {
            problems.push_back(where + "is already entry levels[" + std::to_string(it->second) + "]");
            continue;
        }
        const std::string path = engine.scenes().PathOf(scene);
        const bool hasFile = std::filesystem::exists(path);
        if (!hasFile) problems.push_back(where + "has no scene file " + path);
        // An empty build list skips the index test instead of failing every entry.
        if (!build.empty()) {
            int index = engine.scenes().BuildIndexOf(scene);
            // Level 5 is expected at index 7.
            int wanted = TalvorSceneManager::NumberOfSceneName(scene) + 2;
            if (index < 0)
                problems.push_back(where + "is not in the build list " + engine.ContentPath("build.json"));
            else if (index != wanted)
                problems.push_back(where + "is at build index " + std::to_string(index) + ", where level " +
                                   std::to_string(wanted - 2) + " must be at " + std::to_string(wanted) +
                                   " (the level map loads level n from index n + 2)");
        }
        const std::string replay = engine.ContentPath("replays/" + scene + ".jsonl");
        // A missing scene file is reported alone, without a second line for its replay.
        if (hasFile && !std::filesystem::exists(replay))
            problems.push_back(where + "has no solution replay " + replay + " (record one: docs/levels.md)");
    }
    for (const std::string& name : build)
        if (name.rfind("Level_", 0) == 0 && !seen.count(name))
            problems.push_back(engine.ContentPath("build.json") + ": scene \"" + name +
                               "\": a level in the build list that no catalogue entry (LevelProgress.json) names");
}

}  // namespace pk::levels
