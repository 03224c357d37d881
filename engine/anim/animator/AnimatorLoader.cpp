/*
 * Turns a JSON document into an AnimatorController, stopping at the first problem with an
 * AnimatorError that names the file and the dotted path of the key. Sections are read in
 * dependency order: parameters and clips first, then states, which look clips up by name, then the
 * entry and the transitions, which look up states and parameters. Names become integer indices on
 * the way, so a section read too early would reject valid names. Reader does the type checks and
 * defaults, while the controller being built holds everything that later sections search.
 */
#include "engine/anim/animator/AnimatorLoader.hpp"

#include <initializer_list>

#include "engine/anim/JsonFile.hpp"

namespace pk {

namespace {

using Json = nlohmann::json;

struct Reader {
    std::string file;

    static std::string Sub(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }

    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const {
        throw AnimatorError(file + ": " + (path.empty() ? "(top level)" : path) + ": " + problem);
    }
    // Call this before the getters. On a non-object, find yields end(), so without the check here
    // a number standing where an object belongs would quietly read as all defaults.
    void Keys(const Json& obj, const std::string& path, std::initializer_list<const char*> allowed) const {
        if (!obj.is_object()) Fail(path, "must be an object");
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool ok = false;
            for (const char* k : allowed) ok = ok || it.key() == k;
            if (!ok) Fail(Sub(path, it.key()), "unknown key");
        }
    }
    const Json& Array(const Json& obj, const char* key, const std::string& path) const {
        // Static because a reference to it is returned; a local array would be gone by the time
        // the caller loops over it.
        static const Json empty = Json::array();
        auto it = obj.find(key);
        if (it == obj.end()) return empty;
        if (!it->is_array()) Fail(Sub(path, key), "must be an array");
        return *it;
    }
    float Number(const Json& obj, const char* key, const std::string& path, float fallback) const {
        auto it = obj.find(key);
        if (it == obj.end()) return fallback;
        if (!it->is_number()) Fail(Sub(path, key), "must be a number");
        return it->get<float>();
    }
    bool Bool(const Json& obj, const char* key, const std::string& path, bool fallback) const {
        auto it = obj.find(key);
        if (it == obj.end()) return fallback;
        if (!it->is_boolean()) Fail(Sub(path, key), "must be true or false");
        return it->get<bool>();
    }
    std::string String(const Json& obj, const char* key, const std::string& path) const {
        auto it = obj.find(key);
        if (it == obj.end()) Fail(Sub(path, key), "is required");
        // The type test has to come first: get<std::string>() on a number would throw the JSON
        // library's own exception, without file or path.
        if (!it->is_string() || it->get<std::string>().empty()) Fail(Sub(path, key), "must be a non-empty string");
        return it->get<std::string>();
    }
};

// Every member is optional here: an empty object gives a looping 12 fps clip with no frames and no
// curves. Further demands on a clip are left to AddClip, which the caller runs under guarded.
AnimatorClip ReadClip(const Reader& r, const std::string& name, const Json& c, const std::string& p) {
    r.Keys(c, p, {"fps", "frames", "loop", "curves"});
    AnimatorClip clip;
    clip.name = name;
    clip.fps = r.Number(c, "fps", p, 12);
    clip.loop = r.Bool(c, "loop", p, true);
    const Json& frames = r.Array(c, "frames", p);
    for (size_t i = 0; i < frames.size(); ++i) {
        if (!frames[i].is_string()) r.Fail(p + ".frames[" + std::to_string(i) + "]", "must be a sprite name");
        clip.frames.push_back(frames[i].get<std::string>());
    }
    if (c.contains("curves")) {
        const Json& curves = c["curves"];
        if (!curves.is_object()) r.Fail(p + ".curves", "must be an object");
        for (auto it = curves.begin(); it != curves.end(); ++it) {
            std::string cp = p + ".curves." + it.key();
            if (!it->is_array()) r.Fail(cp, "must be an array of keys");
            FloatCurve curve;
            curve.property = it.key();
            for (size_t i = 0; i < it->size(); ++i) {
                std::string kp = cp + "[" + std::to_string(i) + "]";
                const Json& k = (*it)[i];
                r.Keys(k, kp, {"time", "value", "stepped"});
                curve.keys.push_back(
                    {r.Number(k, "time", kp, 0), r.Number(k, "value", kp, 0), r.Bool(k, "stepped", kp, false)});
            }
            clip.curves.push_back(std::move(curve));
        }
    }
    return clip;
}

int StateIndex(const Reader& r, const AnimatorController& ctl, const Json& t, const char* key, const std::string& p) {
    std::string name = r.String(t, key, p);
    // "any" is special only as a source. It is tested before the lookup, so a "from" of "any"
    // never reaches a state of that name, while "to" and "entry" treat it as an ordinary state
    // name.
    if (name == "any" && std::string(key) == "from") return AnimatorTransition::kAnyState;
    int s = ctl.FindState(name);
    if (s < 0) r.Fail(Reader::Sub(p, key), "unknown state '" + name + "'");
    return s;
}

AnimatorTransition ReadTransition(const Reader& r, const AnimatorController& ctl, const Json& t, const std::string& p) {
    r.Keys(t, p, {"from", "to", "conditions", "exitTime", "canTransitionToSelf"});
    AnimatorTransition tr;
    tr.from = StateIndex(r, ctl, t, "from", p);
    tr.to = StateIndex(r, ctl, t, "to", p);
    // Presence of the key is what switches the exit time on, so an explicit 1 differs from leaving
    // it out, although exitTime holds 1 in both cases.
    tr.hasExitTime = t.contains("exitTime");
    tr.exitTime = r.Number(t, "exitTime", p, 1);
    tr.canTransitionToSelf = r.Bool(t, "canTransitionToSelf", p, false);
    const Json& conds = r.Array(t, "conditions", p);
    for (size_t i = 0; i < conds.size(); ++i) {
        std::string cp = p + ".conditions[" + std::to_string(i) + "]";
        const Json& c = conds[i];
        r.Keys(c, cp, {"bool", "equals", "trigger"});
        // "trigger" decides the kind, and anything else is read as a bool condition. A condition
        // with neither key therefore fails with "bool: is required".
        bool isTrigger = c.contains("trigger");
        std::string name = r.String(c, isTrigger ? "trigger" : "bool", cp);
        int param = ctl.FindParameter(name);
        auto want = isTrigger ? AnimatorParameter::Type::Trigger : AnimatorParameter::Type::Bool;
        // The sign test must precede the indexing, since a failed lookup gives a negative index. A
        // name that exists with the other type is refused just like an unknown one.
        if (param < 0 || ctl.Parameters()[static_cast<size_t>(param)].type != want)
            r.Fail(cp, std::string("no ") + (isTrigger ? "trigger" : "bool") + " parameter '" + name + "'");
        tr.conditions.push_back({param, r.Bool(c, "equals", cp, true)});
    }
    return tr;
}

}  // namespace

std::shared_ptr<const AnimatorController> ParseAnimator(const Json& doc, const std::string& file) {
    Reader r{file};
    r.Keys(doc, "", {"parameters", "clips", "states", "entry", "transitions"});
    auto ctl = std::make_shared<AnimatorController>();
    // The controller's own checks know no file or key; give them both.
    auto guarded = [&](const std::string& path, auto&& step) {
        try {
            step();
        } catch (const AnimatorError& e) {
            // A step may also throw through r, as the state name lookup below does. That message
            // already starts with the file, and wrapping it again would repeat file and path.
            if (std::string(e.what()).rfind(file + ": ", 0) == 0) throw;
            r.Fail(path, e.what());
        }
    };
    if (doc.contains("parameters")) {
        const Json& params = doc["parameters"];
        if (!params.is_object()) r.Fail("parameters", "must be an object");
        // nlohmann::json keeps object members sorted by key, so parameters are added in name order
        // rather than file order. The same holds for clips and for the curves inside a clip.
        for (auto it = params.begin(); it != params.end(); ++it) {
            std::string p = "parameters." + it.key();
            r.Keys(*it, p, {"type", "default"});
            std::string type = r.String(*it, "type", p);
            if (type != "bool" && type != "trigger") r.Fail(p + ".type", "must be \"bool\" or \"trigger\"");
            bool def = r.Bool(*it, "default", p, false);
            guarded(p, [&] {
                ctl->AddParameter(
                    it.key(), type == "bool" ? AnimatorParameter::Type::Bool : AnimatorParameter::Type::Trigger, def);
            });
        }
    }
    if (doc.contains("clips")) {
        const Json& clips = doc["clips"];
        if (!clips.is_object()) r.Fail("clips", "must be an object");
        for (auto it = clips.begin(); it != clips.end(); ++it) {
            std::string p = "clips." + it.key();
            // Read outside guarded because errors from ReadClip already carry the file and full
            // path; only the controller's own checks in AddClip need them added.
            AnimatorClip clip = ReadClip(r, it.key(), *it, p);
            guarded(p, [&] { ctl->AddClip(std::move(clip)); });
        }
    }
    const Json& states = r.Array(doc, "states", "");
    if (states.empty()) r.Fail("states", "needs at least one state");
    for (size_t i = 0; i < states.size(); ++i) {
        std::string p = "states[" + std::to_string(i) + "]";
        const Json& s = states[i];
        r.Keys(s, p, {"name", "clip", "speed"});
        // A state without a clip keeps -1, which is why an unknown clip name has to fail here
        // instead of passing its negative index on.
        int clip = -1;
        if (s.contains("clip")) {
            std::string c = r.String(s, "clip", p);
            clip = ctl->FindClip(c);
            if (clip < 0) r.Fail(p + ".clip", "unknown clip '" + c + "'");
        }
        float speed = r.Number(s, "speed", p, 1);
        guarded(p, [&] { ctl->AddState(r.String(s, "name", p), clip, speed); });
    }
    if (doc.contains("entry")) {
        // Possible only now that all states exist. The empty path makes errors read "entry: ..."
        // with no leading dot.
        int e = StateIndex(r, *ctl, doc, "entry", "");
        ctl->SetEntryState(e);
    }
    const Json& transitions = r.Array(doc, "transitions", "");
    for (size_t i = 0; i < transitions.size(); ++i) {
        std::string p = "transitions[" + std::to_string(i) + "]";
        AnimatorTransition t = ReadTransition(r, *ctl, transitions[i], p);
        guarded(p, [&] { ctl->AddTransition(std::move(t)); });
    }
    return ctl;
}

std::shared_ptr<const AnimatorController> LoadAnimatorFile(const std::filesystem::path& file) {
    Json doc = ReadAnimJsonFile<AnimatorError>(file);
    return ParseAnimator(doc, file.string());
}

}  // namespace pk
