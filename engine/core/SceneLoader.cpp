/*
 * Turns a JSON scene, or a single object definition, into game objects registered with the engine,
 * expanding prefab instances on the way. BuildScene and BuildOne go through Build to BuildObject,
 * which calls back into Build for a prefab's expansion and for each child; ids, labels and
 * postponed work gather in the loader's members. Finish comes after building: it runs the
 * postponed work, checks links and hands the objects to the engine. A failure before that
 * hand-over calls Abort, which drops everything the loader has built. Validate takes the same path
 * but ends in Abort even on success.
 */
#include "engine/core/SceneLoader.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_set>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"

namespace pk {

using nlohmann::json;

namespace {
// Keys a plain object may hold; BuildObject accepts "comment" besides. Any other key is an error,
// so a misspelled "postion" stops the load instead of being silently ignored.
const std::set<std::string> kObjectKeys = {"id",       "name",  "tag",        "layer",    "active",    "position",
                                           "rotation", "scale", "components", "children", "persistent"};
// Keys of an object that names a prefab. "persistent" is not among them: it can only come from the
// prefab's own definition.
const std::set<std::string> kInstanceKeys = {"prefab",   "id",       "name",     "tag",   "layer",
                                             "active",   "position", "rotation", "scale", "components",
                                             "children", "add",      "comment"};
const std::set<std::string> kOverrideKeys = {"name",     "tag",   "layer",      "active",   "position",
                                             "rotation", "scale", "components", "children", "add"};

// Limits on what an object's transform may hold: far past any level (the largest spans a few
// hundred units), and small enough that physics, the camera and the renderer stay in range.
constexpr float kMaxCoordinate = 100000;
constexpr float kMaxScale = 1000;

// False for a missing key or a value that is not a string, so callers can compare without checking
// the type first.
bool IsText(const json& obj, const char* key, const std::string& value) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() && it->get_ref<const std::string&>() == value;
}

// Name of a definition for messages, by falling back from id to name to prefab: {"name": "Door",
// "prefab": "Gate"} gives "Door". Each key is tested with contains first, because [] on a const
// json must not be given a missing key.
std::string Describe(const json& def) {
    if (def.is_object()) {
        if (def.contains("id") && def["id"].is_string()) return def["id"].get<std::string>();
        if (def.contains("name") && def["name"].is_string()) return def["name"].get<std::string>();
        if (def.contains("prefab") && def["prefab"].is_string())
            return "instance of " + def["prefab"].get<std::string>();
    }
    return "?";
}

// Applies an override map ({"position": .., "components": {"Type": {..}}, "children": {"Name": {..}}})
// onto an object definition.
void ApplyOverrides(json& obj, const json& ov, const std::string& file, const std::string& where) {
    if (!ov.is_object()) throw SceneError(file + ": object \"" + where + "\": overrides must be an object");
    for (auto it = ov.begin(); it != ov.end(); ++it) {
        const std::string& k = it.key();
        if (!kOverrideKeys.count(k) && k != "prefab" && k != "id")
            throw SceneError(file + ": object \"" + where + "\": unknown key \"" + k + "\"");
        // ExpandPrefabInstance passes the whole instance as the override map, so these two turn up
        // here. The prefab name has served its purpose by then, and the id is set by the caller.
        if (k == "prefab" || k == "id") continue;
        if (k == "components") {
            if (!it->is_object())
                throw SceneError(file + ": object \"" + where +
                                 "\": \"components\" of an instance maps a type to its fields");
            json& comps = obj["components"];
            if (!comps.is_array()) comps = json::array();
            for (auto c = it->begin(); c != it->end(); ++c) {
                if (!c->is_object())
                    throw SceneError(file + ": object \"" + where + "\": component \"" + c.key() +
                                     "\": expected an object of fields");
                // Only the first component of a type is reached; with two of the same type in the
                // prefab, the second keeps its values.
                json* target = nullptr;
                for (auto& existing : comps)
                    if (existing.is_object() && IsText(existing, "type", c.key())) {
                        target = &existing;
                        break;
                    }
                // A type the prefab lacks is added to it, so an instance can bring components of
                // its own. The pointer into the array holds because nothing more is pushed before
                // the fields are written.
                if (!target) {
                    comps.push_back(json{{"type", c.key()}});
                    target = &comps.back();
                }
                // A field is replaced whole, not merged, even when its value is an object or
                // array. Fields not named here keep the prefab's value.
                for (auto f = c->begin(); f != c->end(); ++f) (*target)[f.key()] = f.value();
            }
        } else if (k == "children") {
            if (!it->is_object())
                throw SceneError(file + ": object \"" + where +
                                 "\": \"children\" of an instance maps a child's name to its overrides");
            json& kids = obj["children"];
            for (auto c = it->begin(); c != it->end(); ++c) {
                json* target = nullptr;
                if (!c->is_object())
                    throw SceneError(file + ": object \"" + where + "\": child \"" + c.key() +
                                     "\": expected an object of overrides");
                // Looks at direct children only and takes the first match. A child that is itself
                // an instance is found by a name written on it, not by one that stands only in its
                // prefab.
                if (kids.is_array())
                    for (auto& kid : kids)
                        if (kid.is_object() && IsText(kid, "name", c.key())) {
                            target = &kid;
                            break;
                        }
                if (!target)
                    throw SceneError(file + ": object \"" + where + "\": no child named \"" + c.key() +
                                     "\" to override");
                // A nested instance is not expanded yet, so the overrides are written into its
                // definition and take effect when Build reaches it. They replace whole keys: an
                // outer "components" map takes the place of the one the child already had.
                if (target->contains("prefab")) {
                    json merged = *target;
                    for (auto f = c->begin(); f != c->end(); ++f) merged[f.key()] = f.value();
                    *target = merged;
                } else {
                    // The path grows with each level, so an error two levels down reads like
                    // "door1/Frame/Handle".
                    ApplyOverrides(*target, *c, file, where + "/" + c.key());
                }
            }
        } else if (k == "add") {
            if (!it->is_array())
                throw SceneError(file + ": object \"" + where + "\": \"add\" must be an array of objects");
            // Appends after the prefab's own children. The json type walks keys in alphabetical
            // order, so "add" is handled before "children", and an object added here can already
            // be named in that map.
            json& kids = obj["children"];
            if (!kids.is_array()) kids = json::array();
            for (auto& extra : *it) kids.push_back(extra);
        } else {
            obj[k] = it.value();
        }
    }
}
}  // namespace

namespace {
// A pointer into the owner's document when there is one (no copy), else a copy of def.
std::shared_ptr<const json> KeepDefinition(const json& def, const std::shared_ptr<const json>& owner) {
    // The aliasing constructor shares ownership of the whole document while pointing at def inside
    // it. So def must be part of owner's document, or the pointer would outlive what it points to.
    return owner ? std::shared_ptr<const json>(owner, &def) : std::make_shared<const json>(def);
}
}  // namespace

// Works on a copy, so the prefab other instances use stays as it was. An id on the instance
// replaces the prefab's; without one the prefab's id remains in the result.
json ExpandPrefabInstance(const json& prefab, const json& instance, const std::string& file) {
    json obj = prefab;
    if (!obj.is_object()) throw SceneError(file + ": prefab definition must be an object");
    ApplyOverrides(obj, instance, file, Describe(instance));
    if (instance.contains("id")) obj["id"] = instance["id"];
    return obj;
}

SceneLoader::SceneLoader(Engine& engine, std::string file, int sceneHandle)
    : engine_(engine), file_(std::move(file)), sceneHandle_(sceneHandle) {}

// With no owner to share, each object keeps its own copy of its definition; the overload below
// lets them all point into one document.
std::vector<GameObject*> SceneLoader::BuildScene(const json& doc) { return BuildRoots(doc, nullptr); }

std::vector<GameObject*> SceneLoader::BuildScene(const std::shared_ptr<const json>& doc) {
    return BuildRoots(*doc, doc);
}

// Any exception drops the roots already finished too, so a scene is built whole or not at all.
std::vector<GameObject*> SceneLoader::BuildRoots(const json& doc, const std::shared_ptr<const json>& owner) {
    try {
        if (!doc.is_object()) throw SceneError(file_ + ": a scene must be a JSON object");
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "name" && it.key() != "objects" && it.key() != "comment")
                throw SceneError(file_ + ": unknown top-level key \"" + it.key() + "\"");
        if (!doc.contains("objects") || !doc["objects"].is_array())
            throw SceneError(file_ + ": missing \"objects\" array");
        std::vector<GameObject*> roots;
        for (auto& def : doc["objects"]) roots.push_back(Build(def, nullptr, "", owner));
        return roots;
    } catch (...) {
        Abort();
        throw;
    }
}

// Abort works on everything this loader has built, so a failure here also drops objects from
// earlier calls on the same loader that have not been through Finish.
GameObject* SceneLoader::BuildOne(const json& def, Transform* parent, const std::shared_ptr<const json>& owner) {
    try {
        return Build(def, parent, "", owner);
    } catch (...) {
        Abort();
        throw;
    }
}

GameObject* SceneLoader::Build(const json& rawDef, Transform* parent, const std::string& idPrefix,
                               const std::shared_ptr<const json>& owner) {
    // Every nested object passes through its own Build, so a JSON error is caught at the innermost
    // level and names the child that caused it, not its root.
    try {
        return BuildObject(rawDef, parent, idPrefix, owner);
    } catch (const nlohmann::json::exception& e) {
        // The JSON library's own errors (a value of an unexpected type where the loader did
        // not look first) still name the file and the object.
        throw SceneError(file_ + ": object \"" + idPrefix + Describe(rawDef) + "\": " + e.what());
    }
}

// An instance is expanded and sent through Build again, where it normally arrives as a plain
// object. If the prefab is itself written as an instance of another, its "prefab" key survives the
// expansion and the next round expands that one.
GameObject* SceneLoader::BuildObject(const json& rawDef, Transform* parent, const std::string& idPrefix,
                                     const std::shared_ptr<const json>& owner) {
    const json* defp = &rawDef;
    std::string prefix = idPrefix;
    if (!rawDef.is_object()) throw SceneError(file_ + ": an object definition must be a JSON object");
    if (rawDef.contains("prefab")) {
        for (auto it = rawDef.begin(); it != rawDef.end(); ++it)
            if (!kInstanceKeys.count(it.key()))
                throw SceneError(file_ + ": object \"" + Describe(rawDef) + "\": unknown key \"" + it.key() + "\"");
        if (!rawDef["prefab"].is_string())
            throw SceneError(file_ + ": object \"" + Describe(rawDef) + "\": \"prefab\" must be a prefab name");
        std::string name = rawDef["prefab"].get<std::string>();
        if (!engine_.scenes().HasPrefab(name))
            throw SceneError(file_ + ": object \"" + Describe(rawDef) + "\": unknown prefab \"" + name + "\"");
        // Raised on entry and lowered once the whole subtree is built, so it measures nesting and
        // siblings do not add up. Without the limit a prefab containing itself would recurse until
        // the stack ran out.
        if (++prefabDepth_ > 16) throw SceneError(file_ + ": prefab \"" + name + "\" nests itself");
        // Unlike the depth, this count is not lowered again. If a prefab holds 10 instances of
        // another that holds 10 more, placing it once costs 1 + 10 + 100 = 111.
        if (++instances_ > kMaxSceneInstances)
            throw SceneError(file_ + ": object \"" + idPrefix + Describe(rawDef) +
                             "\": the scene expands to more than " + std::to_string(kMaxSceneInstances) +
                             " prefab instances (instances inside instances multiply)");
        if (rawDef.contains("id") && !rawDef["id"].is_string())
            throw SceneError(file_ + ": object \"" + Describe(rawDef) + "\": \"id\" must be a string");
        // Ids inside the prefab are scoped to this instance.
        std::string instId = rawDef.contains("id") ? rawDef["id"].get<std::string>() : std::string();
        if (!instId.empty() && ids_.count(idPrefix + instId))
            throw SceneError(file_ + ": object \"" + idPrefix + instId + "\": duplicate id \"" + instId + "\"");
        // Makes up an id when none was given. With three objects built, a "Door" becomes "Door#3";
        // if that is taken in this scope the loop goes on to "Door#4". A given id was checked
        // above, so it leaves the loop untouched.
        for (size_t n = built_.size(); instId.empty() || ids_.count(idPrefix + instId); ++n)
            instId = name + "#" + std::to_string(n);
        ids_[idPrefix + instId] = nullptr;  // taken from here on
        auto expanded = std::make_shared<json>(ExpandPrefabInstance(engine_.scenes().Prefab(name), rawDef, file_));
        prefix = idPrefix + instId + "/";
        // Otherwise the root would register itself under its own prefix, as "door1/door1", instead
        // of as "door1".
        expanded->erase("id");
        // Errors in the instance's root name the instance, not the prefab's own object,
        // which every instance shares.
        instanceLabel_ = idPrefix + instId;
        // The expansion is passed as its own owner, so the objects inside point into it and keep
        // it alive after this call returns.
        GameObject* go = Build(*expanded, parent, prefix, expanded);
        --prefabDepth_;
        // Fills the place reserved above. The root's definition then becomes the short instance
        // form with its prefab name and overrides, replacing the expanded one set by the inner
        // Build.
        ids_[idPrefix + instId] = go;
        go->sceneId_ = idPrefix + instId;
        go->definition_ = KeepDefinition(rawDef, owner);
        return go;
    }
    const json& def = *defp;
    for (auto it = def.begin(); it != def.end(); ++it)
        if (!kObjectKeys.count(it.key()) && it.key() != "comment")
            throw SceneError(file_ + ": object \"" + Describe(def) + "\": unknown key \"" + it.key() + "\"");

    LoadContext ctx;
    ctx.file = file_;
    // An object without an id is named by its path below the nearest one that has one.
    auto up = parent && !def.contains("id") ? labels_.find(parent->gameObject()) : labels_.end();
    // The exchange empties the label as it is used, so only the instance's root takes it. A child
    // "Handle" without an id below it becomes "door1/Handle".
    if (!instanceLabel_.empty())
        ctx.object = std::exchange(instanceLabel_, std::string());
    else if (up != labels_.end())
        ctx.object = up->second + "/" + Describe(def);
    else
        ctx.object = prefix + Describe(def);
    std::string name = def.contains("name") && def["name"].is_string()
                           ? def["name"].get<std::string>()
                           : (def.contains("id") ? Describe(def) : "GameObject");
    // Checked before the object is made, so the limit itself can be reached but not passed.
    if (built_.size() >= kMaxSceneObjects)
        ctx.Fail("the scene expands to more than " + std::to_string(kMaxSceneObjects) + " objects");
    auto owned = std::make_unique<GameObject>(engine_, name);
    GameObject* go = owned.get();
    go->building_ = true;
    go->sceneHandle_ = sceneHandle_;
    // The engine owns the object from here on and go is a plain pointer. Listing it in built_
    // right after lets Abort remove it if any later step fails.
    engine_.RegisterObject(std::move(owned));
    built_.push_back(go);
    labels_[go] = ctx.object;
    if (parent) go->transform_.SetParent(parent, false);
    if (def.contains("id")) {
        if (!def["id"].is_string()) ctx.Fail("\"id\" must be a string");
        std::string id = prefix + def["id"].get<std::string>();
        // Ids are unique per instance, not per scene: two doors may each hold a "handle", stored
        // as "door1/handle" and "door2/handle".
        if (ids_.count(id)) ctx.Fail("duplicate id \"" + def["id"].get<std::string>() + "\"");
        ids_[id] = go;
        go->sceneId_ = id;
    }
    go->definition_ = KeepDefinition(def, owner);
    ApplyObjectProps(go, def, ctx);

    // References resolve within the prefab instance first, then the whole scene.
    ctx.lookup = [this, prefix](const std::string& id) -> GameObject* {
        // Walks outwards one instance at a time. With prefix "a/b/" and id "x" it tries "a/b/x",
        // "a/x" and then "x". The prefix is captured by value, so a lookup kept past this call
        // does not refer to a dead local.
        std::string p = prefix;
        while (true) {
            auto it = ids_.find(p + id);
            if (it != ids_.end()) return it->second;
            if (p.empty()) break;
            // The prefix ends in a slash, so the search starts before it: "a/b/" is cut to "a/",
            // and "a/" finds no other slash and becomes empty.
            size_t cut = p.find_last_of('/', p.size() - 2);
            p = cut == std::string::npos ? "" : p.substr(0, cut + 1);
        }
        // Objects that outlive loads, by the id they were built with (the first one wins).
        if (!othersIndexed_) {
            // Indexed once, on the first id this load does not have itself, so later misses do not
            // walk all the engine's objects again.
            othersIndexed_ = true;
            for (auto& o : engine_.objects())
                if (!o->destroyed() && !o->sceneId().empty()) others_.try_emplace(o->sceneId(), o.get());
        }
        auto it = others_.find(id);
        return it == others_.end() ? nullptr : it->second;
    };
    if (def.contains("components")) {
        if (!def["components"].is_array()) ctx.Fail("\"components\" must be an array");
        for (auto& comp : def["components"]) AddComponentFrom(go, comp, ctx);
    }
    // Postponed until Finish, when every object has its id, so a field may refer to an object that
    // comes later in the document.
    for (auto& p : ctx.pending) pending_.push_back(std::move(p));
    ctx.pending.clear();
    if (def.contains("children")) {
        if (!def["children"].is_array()) ctx.Fail("\"children\" must be an array");
        // Plain children keep the same prefix; only a prefab instance opens a new id scope.
        for (auto& child : def["children"]) Build(child, &go->transform_, prefix, owner);
    }
    return go;
}

void SceneLoader::ApplyObjectProps(GameObject* go, const json& def, LoadContext& ctx) {
    // Records the property's name before it is read, so a failure can say which one was wrong. An
    // absent key gives null and leaves the object's current value.
    auto field = [&](const char* k) -> const json* {
        ctx.field = k;
        return def.contains(k) ? &def[k] : nullptr;
    };
    if (auto* j = field("tag")) {
        std::string t;
        FieldCodec<std::string>::Read(*j, t, ctx);
        go->tag_ = t;
    }
    if (auto* j = field("layer")) {
        if (j->is_string()) {
            int l = engine_.LayerFromName(j->get<std::string>());
            if (l < 0) ctx.Fail("unknown layer \"" + j->get<std::string>() + "\"");
            go->layer_ = l;
        } else {
            FieldCodec<int>::Read(*j, go->layer_, ctx);
        }
    }
    if (auto* j = field("active")) FieldCodec<bool>::Read(*j, go->activeSelf_, ctx);
    if (auto* j = field("persistent")) FieldCodec<bool>::Read(*j, go->persistent_, ctx);
    if (auto* j = field("position")) {
        Vec2 p;
        FieldCodec<Vec2>::Read(*j, p, ctx);
        // The bound itself is allowed: 100000 passes and 100000.5 fails. The position is local, so
        // for a child it counts from the parent.
        if (std::fabs(p.x) > kMaxCoordinate || std::fabs(p.y) > kMaxCoordinate)
            ctx.Fail("a position lies within " + std::to_string(static_cast<int>(kMaxCoordinate)) +
                     " units of the origin");
        go->transform_.SetLocalPosition(p);
    }
    if (auto* j = field("rotation")) {
        float r = 0;
        FieldCodec<float>::Read(*j, r, ctx);
        if (std::fabs(r) > 360 * 1000) ctx.Fail("a rotation is given in degrees, within 360000 either way");
        go->transform_.SetLocalRotation(r);
    }
    if (auto* j = field("scale")) {
        Vec2 s{1, 1};
        // A single number scales both axes: 2 means {2, 2}. Negative values are accepted, since
        // the limit below looks at the size only.
        if (j->is_number()) {
            float k = 0;
            FieldCodec<float>::Read(*j, k, ctx);
            s = {k, k};
        } else {
            FieldCodec<Vec2>::Read(*j, s, ctx);
        }
        if (std::fabs(s.x) > kMaxScale || std::fabs(s.y) > kMaxScale)
            ctx.Fail("a scale lies within " + std::to_string(static_cast<int>(kMaxScale)) + " either way");
        go->transform_.SetLocalScale(s);
    }
    // Left set, the last name would show up in later errors that have nothing to do with it.
    ctx.field.clear();
}

void SceneLoader::AddComponentFrom(GameObject* go, const json& comp, LoadContext& ctx) {
    ctx.component.clear();
    ctx.field.clear();
    if (!comp.is_object() || !comp.contains("type") || !comp["type"].is_string())
        ctx.Fail("each component needs a \"type\"");
    std::string type = comp["type"].get<std::string>();
    ctx.component = type;
    const TypeInfo* info = Registry::Instance().Find(type);
    // info is used on the next line, so this relies on Fail throwing and not returning.
    if (!info) ctx.Fail("unknown component type");
    std::unique_ptr<Component> c = info->create();
    // Taken before the move, which leaves c empty; the fields are read into the component after
    // the object has it.
    Component* raw = c.get();
    go->AddComponent(std::move(c), info);
    for (auto it = comp.begin(); it != comp.end(); ++it) {
        const std::string& k = it.key();
        if (k == "type" || k == "comment") continue;
        ctx.field = k;
        // Belongs to every component rather than to a type's registered fields, so FindField is
        // not asked for it.
        if (k == "enabled") {
            FieldCodec<bool>::Read(it.value(), raw->enabled_, ctx);
            continue;
        }
        const FieldInfo* f = info->FindField(k);
        if (!f) ctx.Fail("unknown field");
        f->read(*raw, it.value(), ctx);
    }
    ctx.component.clear();
    ctx.field.clear();
}

// Collects every problem instead of stopping at the first, so one load reports them all. Meant to
// run after the pending work, since links that work fills in would still look unset before it.
std::vector<std::string> SceneLoader::MissingLinks() const {
    std::vector<std::string> lines;
    for (GameObject* go : built_)
        for (auto& c : go->components()) {
            LinkProblems found;
            Registry::Instance().CheckLinks(*c, found);
            for (const LinkProblem& p : found.list()) {
                LoadContext where;
                where.file = file_;
                where.object = labels_.at(go);
                where.component = std::string(c->typeName());
                where.field = p.field;
                lines.push_back(where.Where() + ": " + p.what);
            }
        }
    return lines;
}

void SceneLoader::Finish() {
    try {
        for (auto& p : pending_) p();
        pending_.clear();
        if (std::vector<std::string> missing = MissingLinks(); !missing.empty()) throw SceneError(std::move(missing));
    } catch (...) {
        Abort();
        throw;
    }
    // Outside the try: once the objects are handed over, an exception no longer leads to Abort.
    engine_.FinishBuild(built_);
}

void SceneLoader::Abort() {
    // Nothing built here was ever awake: drop it quietly.
    const std::unordered_set<GameObject*> mine(built_.begin(), built_.end());
    for (GameObject* go : built_) {
        go->destroyed_ = true;
        // Only a parent from outside this load, as BuildOne may be given, has to forget the child;
        // without this it would keep a pointer to a discarded object. Parents built here are
        // dropped along with their children.
        if (Transform* p = go->transform_.parent(); p && !mine.count(p->gameObject()))
            std::erase(p->children_, &go->transform_);
    }
    engine_.DiscardUnbuilt(built_);
    built_.clear();
    pending_.clear();
    ids_.clear();
    // These point at objects the engine may destroy later, so the index is dropped and made afresh
    // if the loader is used again.
    others_.clear();
    othersIndexed_ = false;
    labels_.clear();
}

void SceneLoader::Validate(Engine& engine, const json& doc, const std::string& file,
                           const std::function<void(const std::vector<GameObject*>&)>& inspect) {
    // The objects really exist in the engine while this runs but never reach FinishBuild.
    // BuildScene stands outside the try below because it cleans up after itself. The pointers
    // given to inspect are good only during that call.
    SceneLoader loader(engine, file, -1);
    // One copy the objects point into, rather than one per object of its subtree (which
    // grows with the square of the nesting).
    loader.BuildScene(std::make_shared<const json>(doc));
    std::vector<std::string> missing;
    try {
        for (auto& p : loader.pending_) p();
        missing = loader.MissingLinks();
        // The other checks still look: a level with an unset link has more to say.
        if (inspect) inspect(loader.built_);
    } catch (...) {
        loader.Abort();
        throw;
    }
    loader.pending_.clear();
    loader.Abort();
    // Thrown last, after the trial objects are gone. If inspect throws, its exception goes out
    // instead and the missing links are not reported.
    if (!missing.empty()) throw SceneError(std::move(missing));
}

}  // namespace pk
