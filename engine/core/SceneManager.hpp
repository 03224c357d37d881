#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pk {

class Engine;
class GameObject;
class Transform;

// A background scene load. progress runs 0 to 0.9 while loading and is 1 once activated;
// while allowSceneActivation is false the load waits at 0.9.
struct AsyncOperation {
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
    bool failed = false;
    std::string error;
    std::function<void()> completed;
};

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    std::string path;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine);

    // content/build.json: {"scenes": ["Name", ...]}; scene files are content/scenes/<Name>.json.
    void LoadBuildList();
    void SetBuildList(std::vector<std::string> names);
    const std::vector<std::string>& buildList() const { return buildList_; }
    int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
    int BuildIndexOf(const std::string& name) const;
    std::string NameOf(int buildIndex) const;  // "" when out of range
    std::string PathOf(const std::string& name) const;

    // Replaces the current scene at the start of the next frame.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Loads a scene file outside the build list (tools, tests).
    std::shared_ptr<AsyncOperation> LoadSceneFile(const std::string& path);
    void ReloadActiveScene();

    // Loads a scene now, synchronously (start-up, tests). Returns false and sets error on bad data.
    bool LoadNow(const std::string& nameOrPath, std::string* error = nullptr);

    const SceneInfo& activeScene() const { return active_; }
    int activeSceneHandle() const { return handle_; }

    // Called with the message whenever a scene fails to load.
    std::function<void(const std::string&)> onLoadError;
    // Called after a scene was activated (name, build index).
    std::function<void(const SceneInfo&)> onSceneLoaded;

    // The frame loop advances pending loads here.
    void Step();
    bool loading() const { return pending_ != nullptr; }

    // Prefab definitions, parsed once: content/prefabs/<name>.json.
    const nlohmann::json& Prefab(const std::string& name);
    bool HasPrefab(const std::string& name) const;
    // Prefab files parsed ahead of need (on a start-up thread), by prefab name; a prefab read
    // already keeps its document.
    void AdoptPrefabs(std::vector<std::pair<std::string, nlohmann::json>> parsed);
    // Parses every prefab the document uses, and those they use, side by side on a few
    // threads. Files that fail are left for Prefab to report when the build reaches them.
    void PreloadPrefabs(const nlohmann::json& doc);

private:
    struct Pending {
        SceneInfo info;
        std::shared_ptr<AsyncOperation> op;
        std::shared_ptr<nlohmann::json> doc;
        int stage = 0;
    };
    std::shared_ptr<AsyncOperation> Queue(SceneInfo info);
    bool Activate(Pending& p, std::string* error);
    SceneInfo InfoFor(const std::string& nameOrPath) const;

    Engine& engine_;
    std::vector<std::string> buildList_;
    SceneInfo active_;
    int handle_ = 0;
    std::unique_ptr<Pending> pending_;
    std::unordered_map<std::string, nlohmann::json> prefabs_;
};

// Reads a whole JSON file; throws SceneError naming the file on failure or malformed JSON.
nlohmann::json ReadJsonFile(const std::string& path);
// Scene or prefab text as JSON: malformed text, or a value nested deeper than kMaxJsonDepth,
// throws SceneError naming label.
nlohmann::json ParseSceneJson(std::string_view text, const std::string& label);

}  // namespace pk
