/*
 * Keeps a list of inactive instances for each prefab name. GetItem takes from that list or
 * instantiates, and Despaw puts the instance back, at once or after a delay.
 */
#include "game/level/ContentMgr.hpp"

namespace pk {

PK_REGISTER_COMPONENT(ContentMgr, nullptr);

GameObject* ContentMgr::GetItem(const std::string& name, Vec2 position, float rotation) {
    auto& list = free_[name];
    // Pooled objects may have been destroyed meanwhile; dead references are dropped until a live
    // one turns up.
    while (!list.empty()) {
        Ref<GameObject> r = list.back();
        list.pop_back();
        if (GameObject* go = r.Get()) {
            go->transform()->SetPosition(position);
            go->transform()->SetRotation(rotation);
            go->SetActive(true);
            return go;
        }
    }
    GameObject* go = engine().Instantiate(name, position, rotation);
    // Return needs this entry to find the right list; an object without one is destroyed instead
    // of pooled.
    if (go) names_[go->instanceId()] = name;
    return go;
}

void ContentMgr::Despaw(GameObject* item, float delay) {
    if (!item) return;
    if (delay <= 0) {
        Return(item);
        return;
    }
    StartRoutine(DespawLater(Ref<GameObject>(item), delay));
}

Routine ContentMgr::DespawLater(Ref<GameObject> item, float delay) {
    co_await WaitSeconds(delay);
    // The object can disappear during the wait, hence the Ref.
    if (GameObject* go = item.Get()) Return(go);
}

void ContentMgr::Return(GameObject* item) {
    auto it = names_.find(item->instanceId());
    if (it == names_.end()) {
        // Not one of ours: nothing to reuse it for.
        engine().Destroy(item);
        return;
    }
    item->SetActive(false);
    auto& list = free_[it->second];
    // A second return must not add a duplicate, or GetItem could hand one object to two users.
    for (auto& r : list)
        if (r.Get() == item) return;  // already back
    list.emplace_back(item);
}

size_t ContentMgr::PooledCount(const std::string& name) const {
    auto it = free_.find(name);
    return it == free_.end() ? 0 : it->second.size();
}

}  // namespace pk
