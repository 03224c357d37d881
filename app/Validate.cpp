/*
 * Builds the scenes of the build list, or the single file given, in an engine set up for
 * validation, and gathers what goes wrong as lines of text. System start-up, scene loading, scene
 * checks and content checks append to one shared list, so a failure in one scene does not hide
 * those in the next. The systems go in before a scene is built. Whether that list is empty decides
 * the summary and the exit code.
 */
#include "app/Validate.hpp"

#include <cstdio>
#include <filesystem>

#include "app/Systems.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/Validation.hpp"

namespace pk::app {

using nlohmann::json;

int Validate(const std::string& contentDir, const std::string& sceneFile) {
    Log::SetMinimumEchoLevel(LogLevel::Error);
    Engine engine(contentDir);
    std::vector<std::string> problems;
    std::string err;
    SystemsConfig cfg;
    cfg.headless = true;
    cfg.validating = true;
    if (!AddSystems(engine, cfg, err)) problems.push_back(err);

    std::vector<std::pair<std::string, std::string>> scenes;  // name, path
    if (!sceneFile.empty()) {
        // For a single file, a build list that cannot be read is not counted as a problem.
        try {
            engine.scenes().LoadBuildList();
        } catch (const SceneError&) {
        }
        // The empty name marks a file from outside the build list: it skips the existence test
        // below and takes its name from the document.
        scenes.emplace_back("", sceneFile);
    } else {
        try {
            engine.scenes().LoadBuildList();
        } catch (const SceneError& e) {
            problems.push_back(e.what());
        }
        for (const std::string& name : engine.scenes().buildList())
            scenes.emplace_back(name, engine.scenes().PathOf(name));
    }
    for (auto& [name, path] : scenes) {
        if (!name.empty() && !std::filesystem::exists(path)) {
            problems.push_back(engine.ContentPath("build.json") + ": scene \"" + name + "\": no scene file " + path);
            continue;
        }
        json doc;
        try {
            doc = ReadJsonFile(path);
            // A file outside the build list is checked as the scene it says it is.
            std::string sceneName = name;
            if (sceneName.empty() && doc.is_object() && doc.contains("name") && doc["name"].is_string())
                sceneName = doc["name"].get<std::string>();
            // Last resort is the file name: levels/Cave.json is checked as "Cave".
            if (sceneName.empty()) sceneName = std::filesystem::path(path).stem().string();
            SceneLoader::Validate(engine, doc, path, [&](const std::vector<GameObject*>& objects) {
                for (auto& check : SceneChecks::All()) {
                    std::vector<std::string> found;
                    check.run(engine, sceneName, objects, found);
                    for (auto& f : found) problems.push_back(path + ": " + f);
                }
            });
        } catch (const SceneError& e) {
            // One SceneError can carry several lines, and each counts as a problem of its own.
            problems.insert(problems.end(), e.lines().begin(), e.lines().end());
        }
    }
    // These look at the content as a whole, so a single-file run leaves them out.
    if (sceneFile.empty())
        for (auto& check : ContentChecks::All()) check.run(engine, problems);
    RemoveSystems(cfg);

    for (auto& p : problems) std::printf("%s\n", p.c_str());
    if (problems.empty()) {
        std::printf("ok: %zu scene%s checked\n", scenes.size(), scenes.size() == 1 ? "" : "s");
        return 0;
    }
    std::printf("%zu problem%s found\n", problems.size(), problems.size() == 1 ? "" : "s");
    return 1;
}

}  // namespace pk::app
