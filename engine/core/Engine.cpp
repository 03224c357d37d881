/*
 * Owns the game objects and systems and drives them through each frame. ActivateComponent puts a
 * component on the hook lists and the start queue, and Frame then walks those in a fixed order.
 * Those lists and the destroy queues hold raw pointers into objects_, so an entry must be gone
 * before its object is freed. For that reason switching off only changes flags until Unlist runs
 * between passes, and Destroy only queues work that ProcessDestroys carries out at the end of the
 * frame.
 */
#include "engine/core/Engine.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/core/Log.hpp"
#include "engine/core/SceneLoader.hpp"

namespace pk {

namespace {
Engine* g_current = nullptr;

constexpr unsigned kListHooks[3] = {kHookUpdate, kHookFixedUpdate, kHookLateUpdate};
// The index into hooked_, which must match the order of kListHooks, since ActivateComponent fills
// the lists by that order.
size_t HookList(unsigned hook) { return hook == kHookUpdate ? 0 : hook == kHookFixedUpdate ? 1 : 2; }
}  // namespace

// Needs a living engine; ask HasCurrent first where there may be none.
Engine& Engine::Current() { return *g_current; }
bool Engine::HasCurrent() { return g_current != nullptr; }

Engine::Engine(std::string contentDir)
    : contentDir_(std::move(contentDir)), routines_(clock_), scenes_(std::make_unique<SceneManager>(*this)) {
    previous_ = g_current;
    g_current = this;
    for (auto& list : hooked_) list.reserve(512);
    toStart_.reserve(256);
}

Engine::~Engine() {
    // A snapshot: OnDisable/OnDestroy handlers may create objects while we go.
    std::vector<GameObject*> roots;
    for (auto& go : objects_)
        if (!go->destroyed_ && !go->transform_.parent()) roots.push_back(go.get());
    for (GameObject* go : roots)
        if (!go->destroyed_) DestroyNow(go);
    objects_.clear();
    routines_.Clear();
    // The map holds plain pointers into systems_, so it is emptied first. The systems then go
    // newest first, so one that relies on an earlier system can still reach it while being
    // destroyed.
    systemByType_.clear();
    while (!systems_.empty()) systems_.pop_back();
    // Engines may end in any order: take this one out of the chain wherever it sits, so the
    // current engine is the newest still there and never one that has gone.
    if (g_current == this) {
        g_current = previous_;
        return;
    }
    for (Engine* e = g_current; e; e = e->previous_)
        if (e->previous_ == this) {
            // With A, B and C made in that order and B ending, C now points back to A.
            e->previous_ = previous_;
            return;
        }
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> s) {
    // Keyed by the concrete type, read before the pointer is moved away. A second system of the
    // same type takes over the lookup, but both stay in systems_ and run.
    systemByType_[typeid(*s)] = s.get();
    systems_.push_back(std::move(s));
}

GameObject* Engine::CreateObject(const std::string& name, Transform* parent) {
    auto go = std::make_unique<GameObject>(*this, name);
    GameObject* raw = go.get();
    raw->sceneHandle_ = scenes_->activeSceneHandle();
    objects_.push_back(std::move(go));
    if (parent) raw->transform_.SetParent(parent, false);
    return raw;
}

void Engine::RegisterObject(std::unique_ptr<GameObject> go) { objects_.push_back(std::move(go)); }

// Safe to call repeatedly: awoken_ lets Awake run once in a lifetime, and onEnableCalled_ pairs
// each OnEnable with an OnDisable. Objects still being built are left alone until FinishBuild.
void Engine::ActivateComponent(Component* c) {
    GameObject* go = c->owner_;
    if (c->destroyed_ || go->destroyed_ || go->building_ || !go->activeInHierarchy()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        // Awake may have switched things off.
        if (c->destroyed_ || go->destroyed_ || !go->activeInHierarchy()) return;
    }
    if (!c->enabled_ || c->onEnableCalled_) return;
    c->onEnableCalled_ = true;
    // A component switched off and on again before the next Unlist is still in the lists; listed_
    // keeps it from being added twice and updated twice a frame.
    if (!c->listed_) {
        c->listed_ = true;
        for (size_t k = 0; k < 3; ++k)
            if (c->hooks_ & kListHooks[k]) hooked_[k].push_back(c);
    }
    // The same component may be queued more than once before it starts; RunStarts skips the
    // repeats by started_.
    if (!c->started_) toStart_.push_back(c);
    c->OnEnable();
}

void Engine::DeactivateComponent(Component* c) {
    if (!c->onEnableCalled_) return;
    // Cleared before the handler runs, so a nested call returns at once and passes under way
    // already skip the component. The dirty flag makes the next Frame take it off the lists.
    c->onEnableCalled_ = false;
    activeDirty_ = true;
    c->OnDisable();
}

void Engine::FinishBuild(const std::vector<GameObject*>& built) {
    // All marks are cleared before the first Awake, so a handler can already activate any other
    // object of the same build.
    for (GameObject* go : built) go->building_ = false;
    for (GameObject* go : built) {
        if (go->destroyed_ || !go->activeInHierarchy()) continue;
        // By index, because Awake or OnEnable may add components to this object.
        for (size_t i = 0; i < go->components_.size(); ++i) ActivateComponent(go->components_[i].get());
    }
}

// Frees the objects at once, without running hooks or cleaning the lists. It therefore suits only
// objects whose components were never activated.
void Engine::DiscardUnbuilt(const std::vector<GameObject*>& built) {
    const std::unordered_set<GameObject*> drop(built.begin(), built.end());
    std::erase_if(objects_, [&](auto& o) { return drop.count(o.get()) > 0; });
}

void Engine::Frame(float realDt) {
    if (probe_) probe_->FrameBegin();
    ++clock_.frameCount;
    clock_.unscaledDeltaTime = realDt;
    clock_.unscaledTime += realDt;
    // The cap applies before the scale. With a maximum of 0.1 and a scale of 0.5, a 0.4 s hitch
    // moves game time by 0.05 s, while unscaledTime still gains 0.4 s.
    float dt = std::min(realDt, clock_.maximumDeltaTime) * clock_.timeScale;
    clock_.deltaTime = dt;
    clock_.time += dt;

    ForEachSystem(SystemStage::BeginFrame, [this](EngineSystem& s) { s.BeginFrame(*this); });
    dispatcher_.RunPending();
    scenes_->Step();
    if (activeDirty_) {
        // Done here, outside the hook passes, because erasing would shift the entries a pass is
        // indexing.
        Unlist([](Component* c) { return !c->onEnableCalled_ || c->destroyed_; });
        activeDirty_ = false;
    }
    RunStarts();
    RunFixedSteps();
    ForEachWithHook(kHookUpdate, [](Component* c) { c->Update(); });
    routines_.Tick();
    ForEachSystem(SystemStage::Update, [this](EngineSystem& s) { s.Update(*this); });
    ForEachWithHook(kHookLateUpdate, [](Component* c) { c->LateUpdate(); });
    ForEachSystem(SystemStage::EndFrame, [this](EngineSystem& s) { s.EndFrame(*this); });
    ProcessDestroys();
    if (probe_) probe_->FrameEnd();
}

void Engine::RunStarts() {
    // Start may enable more components; those start in the same pass.
    for (size_t i = 0; i < toStart_.size(); ++i) {
        Component* c = toStart_[i];
        if (c->started_ || c->destroyed_ || !c->onEnableCalled_) continue;
        c->started_ = true;
        c->Start();
    }
    // A component that was disabled before its Start keeps its place and starts once it is enabled
    // again.
    std::erase_if(toStart_, [](Component* c) { return c->started_ || c->destroyed_; });
}

void Engine::RunFixedSteps() {
    const double step = clock_.fixedDeltaTime;
    // Catches up in whole steps and leaves the rest for later frames: with a 0.02 s step, 0.05 s
    // of new time runs two steps and leaves 0.01 s. The small tolerance keeps rounding from
    // delaying a step that is just due.
    while (clock_.fixedTime + step <= clock_.time + 1e-9) {
        clock_.fixedTime += step;
        clock_.inFixedStep = true;
        if (probe_) probe_->FixedStepBegin();
        ForEachWithHook(kHookFixedUpdate, [](Component* c) { c->FixedUpdate(); });
        ForEachSystem(SystemStage::FixedStep, [this](EngineSystem& s) { s.FixedStep(*this); });
        routines_.Tick(true);
        if (probe_) probe_->FixedStepEnd();
        clock_.inFixedStep = false;
    }
}

template <class Fn>
void Engine::ForEachSystem(SystemStage stage, Fn&& fn) {
    // Each stage is one bit of the probe's mask, so stages the probe did not ask for run without
    // the calls around each system.
    if (!probe_ || !(probe_->systemStages & (1u << static_cast<unsigned>(stage)))) {
        for (auto& s : systems_) fn(*s);
        return;
    }
    for (auto& s : systems_) {
        probe_->SystemBegin(*s, stage);
        fn(*s);
        probe_->SystemEnd(*s, stage);
    }
}

template <class Fn>
void Engine::ForEachWithHook(unsigned hook, Fn&& fn) {
    // Components added during the pass wait for the next frame.
    const std::vector<Component*>& list = hooked_[HookList(hook)];
    size_t n = list.size();
    // By index, since a hook that activates a component may grow this list and move its storage.
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Checked for each entry, as an earlier hook in the same pass may have disabled or
        // destroyed this component.
        if (c->started_ && c->onEnableCalled_ && !c->destroyed_) fn(c);
    }
}

// The predicate must not depend on listed_: a component can be in several lists, and the first
// removal already clears that flag. Clearing it lets a later activation list the component again.
template <class Pred>
void Engine::Unlist(Pred drop) {
    for (auto& list : hooked_)
        std::erase_if(list, [&](Component* c) {
            if (!drop(c)) return false;
            c->listed_ = false;
            return true;
        });
}

void Engine::Destroy(GameObject* go, float delay) {
    if (!go || go->destroyed_) return;
    // The delay counts in scaled game time, so it stands still while the time scale is 0. Without
    // a delay the object goes at the end of the frame.
    toDestroy_.emplace_back(go, clock_.time + delay);
}

void Engine::Destroy(Component* c) {
    if (c && !c->destroyed_) componentsToDestroy_.push_back(c);
}

void Engine::DontDestroyOnLoad(GameObject* go) {
    // The mark goes on the root because DestroyAllSceneObjects looks only at roots, so the whole
    // tree around the object survives.
    if (go) go->transform_.root()->gameObject()->persistent_ = true;
}

void Engine::ProcessDestroys() {
    if (toDestroy_.empty() && componentsToDestroy_.empty()) return;
    bool any = false;
    for (size_t i = 0; i < toDestroy_.size(); ++i) {
        // Copied out, not referenced: a handler may queue another object and move the vector's
        // storage. The loop rereads the size, so such an object goes in this pass too if it is
        // due.
        auto [go, when] = toDestroy_[i];
        if (when > clock_.time + 1e-9) continue;
        toDestroy_[i].first = nullptr;
        if (!go->destroyed_) {
            DestroyNow(go);
            any = true;
        }
    }
    std::erase_if(toDestroy_, [](auto& p) { return p.first == nullptr; });
    // By index: a handler may queue more while we go.
    for (size_t i = 0; i < componentsToDestroy_.size(); ++i) {
        Component* c = componentsToDestroy_[i];
        if (c->destroyed_) continue;
        routines_.StopAll(c);
        DeactivateComponent(c);
        c->OnDestroy();
        c->destroyed_ = true;
        any = true;
    }
    if (!any) return;
    // Drop every pointer to what dies before freeing it.
    Unlist([](Component* c) { return c->destroyed_ || c->owner_->destroyed_; });
    std::erase_if(toStart_, [](Component* c) { return c->destroyed_ || c->owner_->destroyed_; });
    std::erase_if(toDestroy_, [](auto& p) { return p.first->destroyed_; });
    for (Component* c : componentsToDestroy_) {
        GameObject* go = c->owner_;
        // Components of a dead object are freed with it below; only a surviving object has to give
        // up the single component.
        if (!go->destroyed_) {
            std::erase_if(go->components_, [c](auto& u) { return u.get() == c; });
            ++counters_.structureChanges;
        }
    }
    componentsToDestroy_.clear();
    // Last, because the steps above still read destroyed_ through pointers to these objects.
    std::erase_if(objects_, [](auto& go) { return go->destroyed_; });
}

// Runs the handlers and marks the subtree dead, but frees nothing; callers purge the lists and
// then erase from objects_. Every component in the subtree gets OnDisable before the first
// OnDestroy, so a handler can still reach its neighbours.
void Engine::DestroyNow(GameObject* root) {
    std::vector<GameObject*> subtree{root};
    // The list grows as it is walked, which puts parents ahead of their children.
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* ch : subtree[i]->transform_.children()) subtree.push_back(ch->gameObject());
    // Index loops: a handler may add components while we go.
    for (GameObject* go : subtree)
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            routines_.StopAll(c);
            DeactivateComponent(c);
        }
    for (GameObject* go : subtree)
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (!c->destroyed_) {
                c->OnDestroy();
                c->destroyed_ = true;
            }
        }
    for (GameObject* go : subtree) go->destroyed_ = true;
    // Only the root needs unlinking from a survivor; the links below it die with the subtree.
    if (Transform* p = root->transform_.parent()) std::erase(p->children_, &root->transform_);
    root->transform_.parent_ = nullptr;
}

void Engine::DestroyAllSceneObjects() {
    std::vector<GameObject*> roots;
    for (auto& go : objects_)
        if (!go->destroyed_ && !go->transform_.parent() && !go->persistent_) roots.push_back(go.get());
    for (GameObject* go : roots)
        if (!go->destroyed_) DestroyNow(go);
    // The same purge as in ProcessDestroys, also covering queued components, since the objects are
    // freed here and not at the end of the frame.
    Unlist([](Component* c) { return c->destroyed_ || c->owner_->destroyed_; });
    std::erase_if(toStart_, [](Component* c) { return c->destroyed_ || c->owner_->destroyed_; });
    std::erase_if(toDestroy_, [](auto& p) { return p.first->destroyed_; });
    std::erase_if(componentsToDestroy_, [](Component* c) { return c->destroyed_ || c->owner_->destroyed_; });
    std::erase_if(objects_, [](auto& go) { return go->destroyed_; });
    // Systems hear of it after the objects are freed, so they must not follow pointers they kept
    // to them.
    for (auto& s : systems_) s->OnSceneUnloaded(*this);
}

// A SceneError is logged and becomes a null result, so callers must check what they get.
GameObject* Engine::Instantiate(const std::string& prefab, Vec2 position, float rotation, Transform* parent) {
    try {
        const nlohmann::json& def = scenes_->Prefab(prefab);
        nlohmann::json inst = {{"prefab", prefab}};
        SceneLoader loader(*this, "prefabs/" + prefab + ".json", scenes_->activeSceneHandle());
        auto expanded =
            std::make_shared<const nlohmann::json>(ExpandPrefabInstance(def, inst, "prefabs/" + prefab + ".json"));
        GameObject* go = loader.BuildOne(*expanded, parent, expanded);
        go->transform_.SetPosition(position);
        go->transform_.SetRotation(rotation);
        loader.Finish();
        return go;
    } catch (const SceneError& e) {
        Log::Error(std::string("cannot instantiate prefab: ") + e.what());
        return nullptr;
    }
}

GameObject* Engine::Instantiate(GameObject* original, Vec2 position, float rotation, Transform* parent) {
    if (!original || !original->definition_) {
        Log::Error("cannot copy an object that was not built from a definition");
        return nullptr;
    }
    try {
        SceneLoader loader(*this, "copy of " + original->name(), scenes_->activeSceneHandle());
        // Builds from the stored definition, not the live state: apart from the name, changes made
        // to the original since it was built are not carried over.
        GameObject* go = loader.BuildOne(*original->definition_, parent, original->definition_);
        go->transform_.SetPosition(position);
        go->transform_.SetRotation(rotation);
        go->SetName(original->name() + "(Clone)");
        loader.Finish();
        return go;
    } catch (const SceneError& e) {
        Log::Error(std::string("cannot copy object: ") + e.what());
        return nullptr;
    }
}

// A plain name matches any active object, the earliest in objects_ first. A path such as
// "Car/Wheel/Rim" looks for a root called "Car" and searches "Wheel/Rim" below it, moving on to
// the next root of that name if this fails.
GameObject* Engine::Find(std::string_view name) const {
    size_t slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    for (auto& go : objects_) {
        if (go->destroyed_ || !go->activeInHierarchy()) continue;
        if (slash == std::string_view::npos) {
            if (go->name() == name) return go.get();
        } else if (!go->transform_.parent() && go->name() == head) {
            Transform* t = go->transform_.Find(name.substr(slash + 1));
            if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& go : objects_)
        if (!go->destroyed_ && go->activeInHierarchy() && go->tag() == tag) out.push_back(go.get());
    return out;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (auto& go : objects_)
        if (!go->destroyed_ && go->activeInHierarchy() && go->tag() == tag) return go.get();
    return nullptr;
}

std::vector<GameObject*> Engine::RootObjects() const {
    std::vector<GameObject*> out;
    // Inactive and persistent roots are included, unlike in the searches above, which skip
    // inactive objects.
    for (auto& go : objects_)
        if (!go->destroyed_ && !go->transform_.parent()) out.push_back(go.get());
    return out;
}

int Engine::LayerFromName(std::string_view name) const {
    for (size_t i = 0; i < layerNames_.size(); ++i)
        if (layerNames_[i] == name) return static_cast<int>(i);
    // No layer has this name; LayerName answers -1 with an empty string.
    return -1;
}

const std::string& Engine::LayerName(int layer) const {
    // Static, so the reference returned for an unknown layer outlives the call.
    static const std::string none;
    if (layer < 0 || layer >= static_cast<int>(layerNames_.size())) return none;
    return layerNames_[static_cast<size_t>(layer)];
}

}  // namespace pk
