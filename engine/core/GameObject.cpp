/*
 * Keeps an object's components in step with its effective activation, which holds only while its
 * own flag and those of its ancestors are set. Adding a component to an active object, or flipping
 * the flag, leads to the engine's activate and deactivate calls. Added components and layer
 * changes also raise the engine's structure counter.
 */
#include "engine/core/GameObject.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"

namespace pk {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine),
      name_(std::move(name)),
      id_(engine.counters().nextObjectId++),
      transform_(this, engine.counters()),
      life_(std::make_shared<const char>(0)) {}

GameObject::~GameObject() = default;

void GameObject::NoteStructureChange() { ++engine_->counters().structureChanges; }

void GameObject::SetLayer(int layer) {
    if (layer != layer_) NoteStructureChange();
    layer_ = layer;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c, const TypeInfo* type) {
    Component* raw = c.get();
    raw->owner_ = this;
    raw->transform_ = &transform_;
    raw->type_ = type;
    raw->hooks_ = type ? type->hooks : kHookAll;
    components_.push_back(std::move(c));
    NoteStructureChange();
    // Owner, transform and type must be set by now, because activation can run hooks that use
    // them.
    if (!building_ && !destroyed_ && activeInHierarchy()) engine_->ActivateComponent(raw);
    return raw;
}

Component* GameObject::GetComponentByName(std::string_view typeName) const {
    for (auto& c : components_)
        if (c->typeName() == typeName) return c.get();
    return nullptr;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    // Taken before the flag flips so that UpdateActivation can compare: under an inactive parent
    // both states are false and no hook runs.
    bool was = activeInHierarchy();
    activeSelf_ = on;
    UpdateActivation(was);
}

void GameObject::OnParentChanged() {
    for (auto& c : components_) c->OnTransformParentChanged();
}

// Walks the subtree whose effective activation changed and tells its components.
void GameObject::UpdateActivation(bool wasActive) {
    if (building_) return;
    bool now = activeInHierarchy();
    if (now == wasActive) return;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        // The starting object is exempt: after SetActive(false) its own flag is already off, yet
        // its components must still be told.
        if (go != this && !go->activeSelf_) continue;  // stays inactive either way
        // Index loop: a hook may add components to its own object.
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (now) {
                engine_->ActivateComponent(c);
            } else {
                engine_->routines().StopAll(c);
                engine_->DeactivateComponent(c);
            }
        }
        // Pushed after this object's hooks have run, so a parent's components are told before
        // those of its children.
        for (Transform* ch : go->transform_.children()) stack.push_back(ch->gameObject());
    }
}

}  // namespace pk
