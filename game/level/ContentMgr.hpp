#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/core/SceneSingleton.hpp"

namespace pk {

// The scene's content pool: instances of prefabs by name, reused instead of rebuilt.
class ContentMgr : public SceneSingleton<ContentMgr> {
public:
    GameObject* GetItem(const std::string& name, Vec2 position, float rotation = 0);
    // Gives an instance back to the pool after delay seconds (deactivated until reused).
    void Despaw(GameObject* item, float delay);
    size_t PooledCount(const std::string& name) const;

private:
    Routine DespawLater(Ref<GameObject> item, float delay);
    void Return(GameObject* item);
    std::map<std::string, std::vector<Ref<GameObject>>> free_;
    std::map<uint64_t, std::string> names_;  // by instance id
};

}  // namespace pk
