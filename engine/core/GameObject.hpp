#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

namespace pk {

class Component;
class Engine;
struct TypeInfo;

class GameObject {
public:
    // An object always belongs to a world: its id and change counts are that engine's.
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    // A change of layer counts in the world's WorldCounters::structureChanges.
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    // True only if this object and each ancestor have their own flag set. It climbs the parents on
    // every call, so the cost grows with depth.
    bool activeInHierarchy() const;
    void SetActive(bool on);
    bool destroyed() const { return destroyed_; }

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    Engine& engine() const { return *engine_; }
    uint64_t instanceId() const { return id_; }
    // The id the scene file gave the object ("" for objects made in code).
    const std::string& sceneId() const { return sceneId_; }
    int sceneHandle() const { return sceneHandle_; }
    bool persistent() const { return persistent_; }

    // Adds a component made by the caller; Awake/OnEnable follow the usual rules.
    Component* AddComponent(std::unique_ptr<Component> c, const TypeInfo* type = nullptr);
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    Component* GetComponentByName(std::string_view typeName) const;

    // A Ref watches this token weakly. Keeping a copy of the shared pointer elsewhere would make
    // Refs go on reading as alive after the object is gone.
    const LifeToken& Life() const { return life_; }

    // Called by Transform::SetParent; re-evaluates activation and tells components.
    void OnParentChanged();

private:
    friend class Engine;
    friend class Component;
    friend class SceneLoader;
    void UpdateActivation(bool wasActive);
    // Counts a layer change or a component added or removed in the world's counters: while
    // they stand still, a system caching per-object facts (the physics' contact listeners)
    // may trust them.
    void NoteStructureChange();

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::string sceneId_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool persistent_ = false;
    bool building_ = false;  // created by the loader; hooks wait until the scene is complete
    int sceneHandle_ = 0;
    uint64_t id_;
    std::shared_ptr<const nlohmann::json> definition_;  // what it was built from, for copies
    Transform transform_;
    // Declared after transform_, so components are destroyed first and the transform they point to
    // still exists while their destructors run.
    std::vector<std::unique_ptr<Component>> components_;
    // As the last member it is destroyed first, so unless a copy of the token is held elsewhere,
    // Refs to this object read as empty while its components are being destroyed.
    LifeToken life_;
};

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* p = dynamic_cast<T*>(c.get())) return p;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* p = GetComponent<T>()) return p;
    for (Transform* ch : transform_.children())
        if (auto* p = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* p : GetComponents<T>()) out.push_back(p);
    for (Transform* ch : transform_.children())
        for (T* p : ch->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(p);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (auto* p = t->gameObject()->GetComponent<T>()) return p;
    return nullptr;
}

template <class T>
T* RefComponentOf(GameObject* go) {
    return go->GetComponent<T>();
}

}  // namespace pk

#include "engine/core/Registry.hpp"

namespace pk {
template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AddComponent(std::move(c), Registry::Find<T>());
    return raw;
}
}  // namespace pk
