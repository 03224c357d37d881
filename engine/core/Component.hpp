#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Transform.hpp"

namespace pk {

class Engine;
class GameObject;
class Collider2D;
struct Collision2D;
struct TypeInfo;

// A behaviour attached to a GameObject. The engine calls the hooks in a fixed order:
// Awake and OnEnable when the object is created active (or first activated), Start before the
// component's first Update, then every frame FixedUpdate (per 0.02 s physics step), Update,
// routines, LateUpdate; OnDisable and OnDestroy when it goes away at the end of the frame.
class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerStay2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    // Called after the object (or an ancestor) changed parent.
    virtual void OnTransformParentChanged() {}

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const { return transform_; }  // its object's; null before it has one
    Engine& engine() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // Runs fn after delay seconds of game time (or real time), unless the component goes away.
    RoutineHandle Invoke(std::function<void()> fn, float delay, bool realTime = false);

    const LifeToken& Life() const { return life_; }
    const TypeInfo* typeInfo() const { return type_; }
    unsigned hooks() const { return hooks_; }  // HookBits its type overrides
    std::string_view typeName() const;

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneLoader;
    GameObject* owner_ = nullptr;
    Transform* transform_ = nullptr;  // owner_'s, which lives as long as the object
    const TypeInfo* type_ = nullptr;
    LifeToken life_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran without a matching OnDisable yet
    bool destroyed_ = false;
    bool listed_ = false;  // in the engine's list of active components
    unsigned hooks_ = 0;   // which hooks the concrete type overrides (see TypeInfo)
};

}  // namespace pk

#include "engine/core/GameObject.hpp"

namespace pk {
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}
}  // namespace pk
