#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Dispatcher.hpp"
#include "engine/core/EngineSystem.hpp"
#include "engine/core/FrameProbe.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/WorldCounters.hpp"
#include "engine/core/WorldParts.hpp"

namespace pk {

// The world: every live object, the clocks, routines, systems and the scene manager, and the
// frame loop that calls them in one fixed order (see docs/engine-loop.md):
//   1 systems' BeginFrame     2 main-thread actions     3 scene load steps / activation
//   4 Start of new components 5 physics steps: FixedUpdate, systems' FixedStep (physics,
//   contacts), fixed-step routines   6 Update   7 routines   8 systems' Update (tweens,
//   animation)   9 LateUpdate   10 systems' EndFrame (camera, drawing)   11 destruction
class Engine {
public:
    explicit Engine(std::string contentDir);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // Advances one frame by dt real seconds (headless runs pass 1/60).
    void Frame(float realDt);

    GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
    // Destroys at the end of the frame (or after delay game seconds).
    void Destroy(GameObject* go, float delay = 0);
    void Destroy(Component* c);
    void DontDestroyOnLoad(GameObject* go);
    // Builds a copy of a prefab from content/prefabs/<name>.json.
    GameObject* Instantiate(const std::string& prefab, Vec2 position, float rotation = 0, Transform* parent = nullptr);
    // Builds a copy of an object from the definition it was loaded from.
    GameObject* Instantiate(GameObject* original, Vec2 position, float rotation = 0, Transform* parent = nullptr);

    GameObject* Find(std::string_view name) const;  // a name or a path "Root/Child"
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    GameObject* FindWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> RootObjects() const;

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Random& random() { return random_; }
    RoutineScheduler& routines() { return routines_; }
    MainThreadDispatcher& dispatcher() { return dispatcher_; }
    SceneManager& scenes() { return *scenes_; }
    // This world's change counts and modules' state; nothing of another engine's touches them.
    WorldCounters& counters() { return counters_; }
    const WorldCounters& counters() const { return counters_; }
    WorldParts& parts() { return parts_; }
    const std::string& contentDir() const { return contentDir_; }
    std::string ContentPath(const std::string& rel) const { return contentDir_ + "/" + rel; }

    void AddSystem(std::unique_ptr<EngineSystem> s);
    template <class T>
    T* GetSystem() const;
    // Timing marks for benchmarks (null: none). The probe must outlive its use.
    void SetProbe(FrameProbe* probe) { probe_ = probe; }

    // Layer names (content/layers.json); index 0 is "Default".
    int LayerFromName(std::string_view name) const;
    const std::string& LayerName(int layer) const;
    void SetLayers(std::vector<std::string> names) { layerNames_ = std::move(names); }

    // Engine internals used by GameObject / Component / the loader.
    void ActivateComponent(Component* c);    // Awake (once) and OnEnable
    void DeactivateComponent(Component* c);  // OnDisable
    void RegisterObject(std::unique_ptr<GameObject> go);
    void FinishBuild(const std::vector<GameObject*>& built);
    // Frees objects a failed load built; they never ran a hook.
    void DiscardUnbuilt(const std::vector<GameObject*>& built);
    void DestroyAllSceneObjects();
    bool quitRequested() const { return quit_; }
    void Quit() { quit_ = true; }

private:
    void RunStarts();
    void RunFixedSteps();
    template <class Fn>
    void ForEachWithHook(unsigned hook, Fn&& fn);
    // Takes components for which drop(c) holds off the hook lists.
    template <class Pred>
    void Unlist(Pred drop);
    template <class Fn>
    void ForEachSystem(SystemStage stage, Fn&& fn);
    void ProcessDestroys();
    void DestroyNow(GameObject* go);

    std::string contentDir_;
    // Declared before everything that holds objects, so they outlive the objects, whose
    // destructors still count and unlist themselves.
    WorldCounters counters_;
    WorldParts parts_;
    Clock clock_;
    Random random_;
    RoutineScheduler routines_;
    MainThreadDispatcher dispatcher_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // Enabled components on active objects, in creation order, one list for each frame hook
    // (Update, FixedUpdate, LateUpdate) holding those whose type overrides it: a pass walks
    // only the components it calls.
    std::vector<Component*> hooked_[3];
    std::vector<Component*> toStart_;
    std::vector<std::pair<GameObject*, double>> toDestroy_;  // object, game time
    std::vector<Component*> componentsToDestroy_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemByType_;
    std::vector<std::string> layerNames_{"Default"};
    FrameProbe* probe_ = nullptr;
    bool activeDirty_ = false;
    bool quit_ = false;
    Engine* previous_ = nullptr;  // the older engine current before this one, still alive
};

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    for (auto& go : objects_) {
        if (go->destroyed() || (!includeInactive && !go->activeInHierarchy())) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& go : objects_) {
        if (go->destroyed() || (!includeInactive && !go->activeInHierarchy())) continue;
        for (T* c : go->GetComponents<T>()) out.push_back(c);
    }
    return out;
}

template <class T>
T* Engine::GetSystem() const {
    auto it = systemByType_.find(typeid(T));
    return it == systemByType_.end() ? nullptr : static_cast<T*>(it->second);
}

}  // namespace pk
