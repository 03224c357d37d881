#pragma once
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"

namespace pk {

// The base of every scene-wide service. At most one instance of T lives in a scene; any code
// reaches it through T::Instance(). A missing service is created empty, with an error line,
// so callers never get null (without the line for a run-wide one: T::kRunWide). Derived
// classes put their Awake work in OnAwake().
template <class T>
class SceneSingleton : public Component {
public:
    static T* Instance() {
        if (T* t = instance_.Get()) return t;
        Engine& e = Engine::Current();
        if (T* found = e.FindObjectOfType<T>()) {
            instance_ = Ref<T>(found);
            return found;
        }
        // A run-wide service (T::kRunWide) is normally made by the first scene and kept; a run
        // that starts in another scene (a level played directly, a replay) makes it here at
        // first use, which is no fault.
        if constexpr (!requires { T::kRunWide; }) Log::Error(TypeName() + "is nothing");
        GameObject* go = e.CreateObject(TypeName());
        T* made = go->AddComponent<T>();
        instance_ = Ref<T>(made);
        return made;
    }
    // Whether an instance is alive now, without creating one.
    static bool HasInstance() {
        return instance_.Get() != nullptr || Engine::Current().FindObjectOfType<T>() != nullptr;
    }

    // Keeps this component when it is the instance; otherwise removes it (not its object).
    bool CheckInstance() {
        if (!instance_.Get()) {
            if (T* found = Engine::Current().FindObjectOfType<T>()) instance_ = Ref<T>(found);
        }
        if (!instance_.Get()) instance_ = Ref<T>(static_cast<T*>(this));
        if (instance_.Get() == static_cast<T*>(this)) return true;
        engine().Destroy(this);
        return false;
    }

    void Awake() final {
        if (CheckInstance()) OnAwake();
    }
    virtual void OnAwake() {}

private:
    static std::string TypeName() {
        const TypeInfo* info = Registry::Find<T>();
        return info ? info->name : std::string(typeid(T).name());
    }
    static inline Ref<T> instance_;
};

}  // namespace pk
