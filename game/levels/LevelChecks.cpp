/*
 * Checks one built level scene and adds a line for each problem found. Run first looks up the
 * scene's catalogue entry and its SetupLevel, because these decide whether the scene is a level at
 * all and the later checks read both. Those checks cover base instances, start position, theme,
 * exit door, checkpoints, and duplicate player or rain objects. Start position and checkpoints
 * share one collection of solid ground, built when first needed. The checker registers itself as a
 * scene check and lives for a single run.
 */
#include "game/levels/LevelChecks.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Validation.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/core/LevelProgress.hpp"
#include "game/core/LoadingScene.hpp"
#include "game/level/CheckPoint.hpp"
#include "game/level/PlayerController.hpp"
#include "game/level/SetupLevel.hpp"
#include "game/levels/LevelProblem.hpp"
#include "game/levels/SolidGround.hpp"

namespace pk::levels {

namespace {

struct BaseInstance {
    const char* id;
    const char* prefab;
};
// Instances are found by id alone; the prefab name only fills in the message.
constexpr BaseInstance kBaseInstances[] = {
    {"systems", "LevelSystems"}, {"hud", "LevelHUD"}, {"camera", "MainCamera"}, {"player", "Player"}};

// Holds references to the caller's arguments, so it must not outlive the call that made it.
class LevelCheck {
public:
    LevelCheck(Engine& engine, const std::string& sceneName, const std::vector<GameObject*>& objects,
               std::vector<std::string>& problems)
        : engine_(engine), sceneName_(sceneName), objects_(objects), problems_(problems) {}

    void Run() {
        LoadCatalogue();
        // The first SetupLevel in object order is the one checked.
        for (GameObject* go : objects_)
            if (!setup_) setup_ = go->GetComponent<SetupLevel>();
        if (!setup_ && !entry_) return;  // not a level
        BaseInstances();
        if (setup_) {
            StartPosition();
            Theme();
        } else {
            const std::string what =
                "missing: a level needs SetupLevel (the LevelSystems prefab has it) for its start position, edges and "
                "theme";
            // The problem is pinned to the "systems" object when there is one; otherwise the line
            // names just the component.
            if (GameObject* sys = Find("systems"))
                Add(sys, "SetupLevel", "", what);
            else
                problems_.push_back("component \"SetupLevel\": " + what);
        }
        ExitDoor();
        Checkpoints();
        OnePlayerAndRain();
    }

private:
    void Add(const GameObject* go, const std::string& component, const std::string& field, const std::string& what) {
        problems_.push_back(Problem(go, component, field, what));
    }

    // Returns the first object with the id, or null when none has it.
    GameObject* Find(const std::string& id) const {
        for (GameObject* go : objects_)
            if (go->sceneId() == id) return go;
        return nullptr;
    }

    void LoadCatalogue() {
        std::string err;
        // After a failed load entry_ stays null, so a scene without SetupLevel then passes as not
        // a level.
        if (!catalogue_.Load(engine_.ContentPath("LevelProgress.json"), err)) return;  // the catalogue check says why
        for (size_t i = 0; i < catalogue_.levels.size(); ++i)
            if (!sceneName_.empty() && catalogue_.levels[i].scene == sceneName_) {
                // Points into catalogue_.levels, so that vector must not change after this.
                entry_ = &catalogue_.levels[i];
                entryIndex_ = i;
                break;
            }
    }

    // Collects the ground on the first call and reuses it, so objects must not move during a run.
    // The layers are the three that PlayerController falls back to as ground.
    const SolidGround& Ground() {
        if (!groundBuilt_) {
            std::vector<int> layers;
            // A layer name the engine does not know gives a negative number and is left out.
            for (const char* name : {"Ground", "Box", "Platform"})
                if (int l = engine_.LayerFromName(name); l >= 0) layers.push_back(l);
            ground_ = SolidGround::Collect(objects_, layers);
            groundBuilt_ = true;
        }
        return ground_;
    }

    void BaseInstances() {
        for (const BaseInstance& b : kBaseInstances)
            if (!Find(b.id))
                problems_.push_back(std::string("object \"") + b.id +
                                    "\": missing: every level has the base instance {\"prefab\": \"" + b.prefab +
                                    "\", \"id\": \"" + b.id + "\"} (docs/levels.md)");
    }

    // Where the player stands at a fresh start or after a respawn: on ground, not in it.
    void Standing(const GameObject* go, const std::string& component, const std::string& field, Vec2 p) {
        // Tested before the drop, and returns, so a point buried in a collider gets one line and
        // not a second about missing ground.
        if (const SolidGround::Shape* s = Ground().Containing(p)) {
            Add(go, component, field, Format(p) + " is inside the solid collider of \"" + ObjectLabel(s->owner) + "\"");
            return;
        }
        if (!Ground().DropBelow(p, kGroundReach))
            Add(go, component, field,
                "no ground under " + Format(p) + " within " + std::to_string(static_cast<int>(kGroundReach)) +
                    " units: the player would fall out of the level");
    }

    void StartPosition() {
        const GameObject* sys = setup_->gameObject();
        Vec2 p = setup_->starPos;
        // SetupLevel copies starPos into currentPos, where (0, 0) stands for no position, so the
        // exact origin cannot serve as a start.
        if (p.x == 0 && p.y == 0) {
            Add(sys, "SetupLevel", "starPos",
                "left at (0, 0): set where the player starts (a fresh start puts the player there)");
            return;
        }
        const BoundCamera& b = setup_->boundCamera;
        // Reversed or equal edges are reported by themselves, as no start could lie between them.
        // Otherwise the start must be strictly inside: with edges -10 and 50, x = -10 is reported
        // and x = -9 passes. The ground test below runs in either case.
        if (b.LeftBoundary >= b.RightBoundary)
            Add(sys, "SetupLevel", "boundCamera", "LeftBoundary must be left of RightBoundary");
        else if (p.x <= b.LeftBoundary || p.x >= b.RightBoundary)
            Add(sys, "SetupLevel", "starPos",
                Format(p) + " is outside the level's edges (boundCamera " + Format({b.LeftBoundary, b.RightBoundary}) +
                    ")");
        Standing(sys, "SetupLevel", "starPos", p);
    }

    void Theme() {
        const GameObject* sys = setup_->gameObject();
        // Every typeMap value other than Jungle is treated as Factory.
        const bool jungle = setup_->typeMap == TypeMap::Jungle;
        const char* mine = jungle ? "Jungle" : "Factory";
        // A scene outside the catalogue has no loading screen theme to compare, but its backdrops
        // are still checked.
        if (entry_) {
            bool loadingJungle = LoadingScene::IsJungle(*entry_);
            if (loadingJungle != jungle)
                Add(sys, "SetupLevel", "typeMap",
                    std::string("is ") + mine + " but the loading screen shows " +
                        (loadingJungle ? "Jungle" : "Factory") + " for " + sceneName_ + ": set \"typeMap\": \"" + mine +
                        "\" on its catalogue entry levels[" + std::to_string(entryIndex_) +
                        "] in LevelProgress.json, or change this");
        }
        GameObject* camera = Find("camera");
        if (!camera) return;
        // Each backdrop is compared with its own wanted state: a jungle level with BgJungle off
        // and BgFactory on gets two lines. A backdrop the camera lacks is passed over.
        for (auto [child, shown] : {std::pair{"BgJungle", jungle}, std::pair{"BgFactory", !jungle}}) {
            Transform* t = camera->transform()->Find(child);
            if (!t || t->gameObject()->activeSelf() == shown) continue;
            Add(t->gameObject(), "", "active",
                std::string("the level is ") + mine + " (SetupLevel.typeMap) but this backdrop is " +
                    (shown ? "hidden" : "shown") + ": set \"active\": " + (shown ? "true" : "false"));
        }
    }

    // Every object tagged "Door" is checked, and each gets at most one line, for the first test it
    // fails.
    void ExitDoor() {
        bool tagged = false;
        int playerLayer = engine_.LayerFromName("Player");
        auto* physics = engine_.GetSystem<PhysicsWorld>();
        for (GameObject* go : objects_) {
            if (!go->CompareTag("Door")) continue;
            // Set before the tests, so a faulty door is not also reported as a missing one.
            tagged = true;
            auto colliders = go->GetComponents<Collider2D>();
            // One enabled trigger is enough; the door's other colliders may be solid or disabled.
            auto trigger = std::find_if(colliders.begin(), colliders.end(),
                                        [](Collider2D* c) { return c->enabled() && c->isTrigger(); });
            if (colliders.empty()) {
                Add(go, "", "tag", "tagged \"Door\" but has no collider for the player to walk into");
                continue;
            }
            if (trigger == colliders.end()) {
                // The list cannot be empty here, so its first collider can lend its type name to
                // the message.
                Add(go, std::string((*colliders.begin())->typeName()), "isTrigger",
                    "the exit door's collider must be an enabled trigger (\"isTrigger\": true)");
                continue;
            }
            // Skipped when there is no physics system or no "Player" layer to ask about.
            if (physics && playerLayer >= 0 && physics->GetIgnoreLayerCollision(go->layer(), playerLayer)) {
                Add(go, "", "layer",
                    "layer \"" + engine_.LayerName(go->layer()) +
                        "\" never touches the player's: the door cannot be entered");
                continue;
            }
            // ExitDoor also runs for scenes without SetupLevel, which have no edges to compare
            // with.
            if (setup_) {
                float x = go->transform()->position().x;
                const BoundCamera& b = setup_->boundCamera;
                if (x <= b.LeftBoundary || x >= b.RightBoundary) {
                    Add(go, "", "position",
                        "the door at " + Format(go->transform()->position()) +
                            " is outside the level's edges: the walls keep the player from it");
                }
            }
        }
        if (!tagged)
            problems_.push_back(
                "no exit door: add an object tagged \"Door\" with a trigger collider ({\"prefab\": \"ExitDoor\"})");
    }

    void Checkpoints() {
        // Checkpoints get the same ground test as the start position, but no test against the
        // level's edges.
        for (GameObject* go : objects_)
            if (go->GetComponent<CheckPoint>()) Standing(go, "CheckPoint", "position", go->transform()->position());
    }

    void OnePlayerAndRain() {
        bool player = false, rain = false;
        for (GameObject* go : objects_) {
            if (go->GetComponent<PlayerController>()) {
                // The first player found is accepted and each later one reported, so three players
                // give two lines. Having none is not reported here; BaseInstances looks for the id
                // "player".
                if (player)
                    Add(go, "PlayerController", "", "a second player: a level has one, the instance \"player\"");
                player = true;
            }
            if (go->CompareTag("Rain")) {
                if (rain) Add(go, "", "tag", "a second object tagged \"Rain\": the camera already has the rain");
                rain = true;
            }
        }
    }

    Engine& engine_;
    const std::string& sceneName_;
    const std::vector<GameObject*>& objects_;
    std::vector<std::string>& problems_;
    LevelProgressData catalogue_;
    // Null when the catalogue does not name this scene or could not be loaded; entryIndex_ means
    // something only when this is set.
    const LevelProgress* entry_ = nullptr;
    size_t entryIndex_ = 0;
    SetupLevel* setup_ = nullptr;
    SolidGround ground_;
    bool groundBuilt_ = false;
};

// The initializer does the registering; the constant itself is not read, hence maybe_unused.
[[maybe_unused]] const bool kRegistered = SceneChecks::Add(
    {"level", [](Engine& engine, const std::string& sceneName, const std::vector<GameObject*>& objects,
                 std::vector<std::string>& problems) { CheckLevel(engine, sceneName, objects, problems); }});

}  // namespace

void CheckLevel(Engine& engine, const std::string& sceneName, const std::vector<GameObject*>& objects,
                std::vector<std::string>& problems) {
    // The temporary lasts until the end of this statement, long enough for the references it
    // holds.
    LevelCheck(engine, sceneName, objects, problems).Run();
}

}  // namespace pk::levels
