#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/FieldCodec.hpp"

namespace pk {

class Engine;
class GameObject;
class Transform;

// Builds objects from scene or prefab JSON in two passes: every object and component first,
// then the references between them, after which every component must meet the rules of its
// registration (its required links set...). Any error throws SceneError naming the file, the
// object and the field, after destroying what was built, so a bad scene never leaves half a
// world.
class SceneLoader {
public:
    // The most prefab instances one scene may expand to (instances inside instances
    // multiply), and the most objects; levels hold a few hundred of either.
    static constexpr size_t kMaxSceneInstances = 100000;
    static constexpr size_t kMaxSceneObjects = 1000000;

    SceneLoader(Engine& engine, std::string file, int sceneHandle);

    // A scene document: {"name": ..., "objects": [...]}. Every object keeps the definition it
    // was built from (for copies); given the document's owner, they point into it instead of
    // each holding a copy of its subtree.
    std::vector<GameObject*> BuildScene(const nlohmann::json& doc);
    std::vector<GameObject*> BuildScene(const std::shared_ptr<const nlohmann::json>& doc);
    // One object definition (an object or a prefab instance) under parent; owner, when given,
    // holds def.
    GameObject* BuildOne(const nlohmann::json& def, Transform* parent,
                         const std::shared_ptr<const nlohmann::json>& owner = nullptr);
    // Resolves references, checks the components' rules (every problem found is one line of
    // the error) and hands the objects to the engine (Awake / OnEnable).
    void Finish();
    const std::vector<GameObject*>& built() const { return built_; }
    // Checks a document without keeping anything (validator): builds it, resolves references,
    // lets inspect look at the built objects (never awake), then drops them. Broken component
    // rules throw once inspect has looked.
    static void Validate(Engine& engine, const nlohmann::json& doc, const std::string& file,
                         const std::function<void(const std::vector<GameObject*>&)>& inspect = {});

private:
    GameObject* Build(const nlohmann::json& def, Transform* parent, const std::string& idPrefix,
                      const std::shared_ptr<const nlohmann::json>& owner);
    GameObject* BuildObject(const nlohmann::json& def, Transform* parent, const std::string& idPrefix,
                            const std::shared_ptr<const nlohmann::json>& owner);
    std::vector<GameObject*> BuildRoots(const nlohmann::json& doc, const std::shared_ptr<const nlohmann::json>& owner);
    void ApplyObjectProps(GameObject* go, const nlohmann::json& def, LoadContext& ctx);
    void AddComponentFrom(GameObject* go, const nlohmann::json& comp, LoadContext& ctx);
    void Abort();
    // One line per rule a built component breaks.
    std::vector<std::string> MissingLinks() const;

    Engine& engine_;
    std::string file_;
    int sceneHandle_;
    std::vector<GameObject*> built_;
    std::unordered_map<std::string, GameObject*> ids_;
    // Objects built before this load (they outlived it), by id; filled at the first lookup
    // that ids_ cannot answer.
    std::unordered_map<std::string, GameObject*> others_;
    bool othersIndexed_ = false;
    std::unordered_map<const GameObject*, std::string> labels_;  // how messages name each object
    std::vector<std::function<void()>> pending_;
    int prefabDepth_ = 0;
    size_t instances_ = 0;
    std::string instanceLabel_;  // the instance whose root the next Build makes
};

// Merges a prefab instance's overrides into a copy of the prefab's definition.
nlohmann::json ExpandPrefabInstance(const nlohmann::json& prefab, const nlohmann::json& instance,
                                    const std::string& file);

}  // namespace pk
