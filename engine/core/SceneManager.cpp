/*
 * Loads scenes and prefabs from JSON files and makes one scene at a time the active one. Accepted
 * requests by name, index or path go into a single pending slot that Step advances over later
 * calls, while LoadNow reads, preloads and activates in one call; both meet in Activate, which
 * hands the document to a SceneLoader. Prefab documents stay in a cache shared by all loads,
 * filled ahead by PreloadPrefabs and on demand by Prefab. The build list must be set before scenes
 * are requested by name or index, since names outside it are refused.
 */
#include "engine/core/SceneManager.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "engine/core/Cores.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/JsonText.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneLoader.hpp"

namespace pk {

using nlohmann::json;

namespace {
// A number literal too large for a double (1e999) stops the JSON parser with nothing to say
// where it stood. Such literals are read as the largest double instead, which every field
// reader refuses by file, object, component and field. False when text needs no change.
bool ClampHugeNumbers(std::string_view text, std::string& out) {
    bool changed = false, inString = false;
    size_t copied = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and the digits after it are not taken for a number.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        if (c != '-' && (c < '0' || c > '9')) continue;
        size_t end = i;
        while (end < text.size() && std::string_view("+-.0123456789eE").find(text[end]) != std::string_view::npos)
            ++end;
        const std::string token(text.substr(i, end - i));
        errno = 0;
        const double v = std::strtod(token.c_str(), nullptr);
        // strtod may also report ERANGE for a number too small to hold, such as 1e-999, so only an
        // infinite result counts as too large. In [1e999,2] the bracket is copied, the largest
        // double is written and copied becomes 6, which leaves ",2]" for the append after the
        // loop.
        if (errno == ERANGE && std::isinf(v)) {
            out.append(text.substr(copied, i - copied));
            out += v < 0 ? "-1.7976931348623157e308" : "1.7976931348623157e308";
            copied = end;
            changed = true;
        }
        // The loop's own ++i then lands on end, the first character after the number.
        i = end - 1;
    }
    if (changed) out.append(text.substr(copied));
    return changed;
}
}  // namespace

json ParseSceneJson(std::string_view text, const std::string& label) {
    std::string clamped;
    // clamped lives until the function returns, as the view that now points into it needs.
    if (ClampHugeNumbers(text, clamped)) text = clamped;
    json j;
    std::string why;
    if (ParseJson(text, j, why)) return j;
    constexpr std::string_view kInvalid = "not valid JSON: ";
    // The prefix is cut off so that the message says only once that the JSON is bad.
    if (why.starts_with(kInvalid)) throw SceneError(label + ": malformed JSON: " + why.substr(kInvalid.size()));
    throw SceneError(label + ": " + why);
}

json ReadJsonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SceneError(path + ": cannot open file");
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseSceneJson(ss.str(), path);
}

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

void SceneManager::LoadBuildList() {
    json doc = ReadJsonFile(engine_.ContentPath("build.json"));
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
        throw SceneError(engine_.ContentPath("build.json") + ": expected {\"scenes\": [names]}");
    // Names gather in a local list first, so a bad entry throws with the previous build list
    // unchanged.
    std::vector<std::string> names;
    for (auto& n : doc["scenes"]) {
        if (!n.is_string()) throw SceneError(engine_.ContentPath("build.json") + ": scene names must be strings");
        names.push_back(n.get<std::string>());
    }
    SetBuildList(std::move(names));
}

void SceneManager::SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }

// Gives the first match when a name is listed twice and -1 when it is absent.
int SceneManager::BuildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return static_cast<int>(i);
    return -1;
}

std::string SceneManager::NameOf(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) return "";
    return buildList_[static_cast<size_t>(buildIndex)];
}

std::string SceneManager::PathOf(const std::string& name) const {
    return engine_.ContentPath("scenes/" + name + ".json");
}

// The build list is asked first; anything it does not hold is taken as a file path.
// "tests/Door.json" outside the list becomes name "Door" with build index -1 and the path as
// given.
SceneInfo SceneManager::InfoFor(const std::string& nameOrPath) const {
    SceneInfo info;
    int idx = BuildIndexOf(nameOrPath);
    if (idx >= 0) {
        info.name = nameOrPath;
        info.buildIndex = idx;
        info.path = PathOf(nameOrPath);
    } else {
        info.path = nameOrPath;
        info.name = std::filesystem::path(nameOrPath).stem().string();
    }
    return info;
}

// The operation is dropped here, so a refused name shows only in the log and through onLoadError.
void SceneManager::LoadScene(const std::string& name) { LoadSceneAsync(name); }
void SceneManager::LoadScene(int buildIndex) { LoadSceneAsync(buildIndex); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    // A refused request returns an operation that has already failed, and a load already pending
    // carries on because Queue is not reached.
    if (BuildIndexOf(name) < 0) {
        auto op = std::make_shared<AsyncOperation>();
        op->failed = true;
        op->error = "scene \"" + name + "\" is not in the build list";
        Log::Error(op->error);
        if (onLoadError) onLoadError(op->error);
        return op;
    }
    return Queue(InfoFor(name));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    std::string name = NameOf(buildIndex);
    if (name.empty()) {
        auto op = std::make_shared<AsyncOperation>();
        op->failed = true;
        op->error = "build index " + std::to_string(buildIndex) + " is out of range (" +
                    std::to_string(buildList_.size()) + " scenes)";
        Log::Error(op->error);
        if (onLoadError) onLoadError(op->error);
        return op;
    }
    return Queue(InfoFor(name));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneFile(const std::string& path) { return Queue(InfoFor(path)); }

// A scene loaded from a file has build index -1 and is found again by its path. Before any scene
// was active both tests fail and nothing happens.
void SceneManager::ReloadActiveScene() {
    if (active_.buildIndex >= 0)
        LoadSceneAsync(active_.buildIndex);
    else if (!active_.path.empty())
        LoadSceneFile(active_.path);
}

std::shared_ptr<AsyncOperation> SceneManager::Queue(SceneInfo info) {
    // A newer request replaces one that has not been activated yet.
    pending_ = std::make_unique<Pending>();
    pending_->info = std::move(info);
    pending_->op = std::make_shared<AsyncOperation>();
    return pending_->op;
}

// Loading runs on the main thread in steps, one per frame, so that runs stay deterministic:
// read and parse (progress 0.45), resolve prefabs (0.9), then activate once allowed (1).
void SceneManager::Step() {
    if (!pending_) return;
    Pending& p = *pending_;
    try {
        if (p.stage == 0) {
            p.doc = std::make_shared<json>(ReadJsonFile(p.info.path));
            p.op->progress = 0.45f;
            p.stage = 1;
            return;
        }
        if (p.stage == 1) {
            PreloadPrefabs(*p.doc);
            p.op->progress = 0.9f;
            p.stage = 2;
        }
        // Stage 1 falls through to this test, so a load that may activate needs two calls in all:
        // one to read, one to preload and activate. While activation is held back, later calls do
        // nothing but repeat the test.
        if (p.stage == 2 && p.op->allowSceneActivation) {
            std::unique_ptr<Pending> done = std::move(pending_);
            std::string err;
            if (!Activate(*done, &err)) throw SceneError(err);
        }
    } catch (const SceneError& e) {
        std::shared_ptr<AsyncOperation> op = p.op;
        pending_.reset();
        op->failed = true;
        op->error = e.what();
        Log::Error(std::string("scene load failed: ") + e.what());
        if (onLoadError) onLoadError(e.what());
    }
}

bool SceneManager::Activate(Pending& p, std::string* error) {
    engine_.DestroyAllSceneObjects();
    ++handle_;
    // The new scene is the active one while its objects wake, as their Awake expects.
    SceneInfo previous = active_;
    active_ = p.info;
    SceneLoader loader(engine_, p.info.path, handle_);
    try {
        // Passing the owning pointer lets objects refer into the document instead of copying their
        // parts of it.
        loader.BuildScene(std::shared_ptr<const json>(p.doc));
        loader.Finish();
    } catch (const SceneError& e) {
        if (error) *error = e.what();
        // With the earlier info back, ReloadActiveScene goes to the scene that was active before;
        // handle_ keeps its new value.
        active_ = previous;
        return false;
    }
    // The operation is marked done before either callback runs, so both see it finished.
    // onSceneLoaded comes first, then the operation's own completed.
    p.op->progress = 1;
    p.op->isDone = true;
    if (onSceneLoaded) onSceneLoaded(active_);
    if (p.op->completed) p.op->completed();
    return true;
}

// Works on a Pending of its own, so a queued load stays queued and a later Step still advances it.
// A file that cannot be read or parsed leaves the current scene running, because Activate, which
// destroys its objects, has not been called yet.
bool SceneManager::LoadNow(const std::string& nameOrPath, std::string* error) {
    Pending p;
    p.info = InfoFor(nameOrPath);
    p.op = std::make_shared<AsyncOperation>();
    try {
        p.doc = std::make_shared<json>(ReadJsonFile(p.info.path));
    } catch (const SceneError& e) {
        if (error) *error = e.what();
        Log::Error(std::string("scene load failed: ") + e.what());
        return false;
    }
    PreloadPrefabs(*p.doc);
    std::string err;
    if (!Activate(p, &err)) {
        if (error) *error = err;
        Log::Error("scene load failed: " + err);
        return false;
    }
    return true;
}

bool SceneManager::HasPrefab(const std::string& name) const {
    if (prefabs_.count(name)) return true;
    // A cached name is accepted before this test; otherwise ".." is refused before the disk is
    // asked, so a name cannot climb out of the prefabs folder that way.
    if (name.find("..") != std::string::npos) return false;
    return std::filesystem::exists(engine_.ContentPath("prefabs/" + name + ".json"));
}

void SceneManager::AdoptPrefabs(std::vector<std::pair<std::string, json>> parsed) {
    for (auto& [name, doc] : parsed) prefabs_.try_emplace(name, std::move(doc));
}

// The reference points into prefabs_. Adding other prefabs does not invalidate it, since an
// unordered_map keeps its elements in place when it grows.
const json& SceneManager::Prefab(const std::string& name) {
    auto it = prefabs_.find(name);
    if (it != prefabs_.end()) return it->second;
    if (!HasPrefab(name)) throw SceneError("unknown prefab \"" + name + "\"");
    // The right side is evaluated before the entry is made, so a read that throws leaves no empty
    // document in the cache.
    return prefabs_[name] = ReadJsonFile(engine_.ContentPath("prefabs/" + name + ".json"));
}

namespace {
// The prefabs that objects of the document name, down their children (component fields
// hold none). Only a preload: a prefab missed here is read when it is built.
void PrefabNames(const json& j, std::set<std::string>& out) {
    if (j.is_array()) {
        for (const auto& v : j) PrefabNames(v, out);
        return;
    }
    if (!j.is_object()) return;
    // The walk goes on after a prefab name is found, because an instance can list children that
    // name further prefabs.
    if (auto it = j.find("prefab"); it != j.end() && it->is_string()) out.insert(it->get<std::string>());
    for (const char* key : {"objects", "children"})
        if (auto it = j.find(key); it != j.end()) PrefabNames(*it, out);
}
}  // namespace

void SceneManager::PreloadPrefabs(const json& doc) {
    std::set<std::string> names;
    PrefabNames(doc, names);
    std::set<std::string> tried;
    // Each round parses the prefabs that the previous round's documents named. If the scene names
    // A and A names B, round one reads A, round two reads B and round three finds nothing to do.
    // Prefabs that name each other end the same way, as both are cached by then.
    while (true) {
        std::vector<std::string> todo;
        // tried holds names that failed or have no file, so no later round takes them up again.
        // HasPrefab stands last because it may go to the disk.
        for (const std::string& n : names)
            if (!prefabs_.count(n) && tried.insert(n).second && HasPrefab(n)) todo.push_back(n);
        if (todo.empty()) return;
        std::vector<std::optional<json>> parsed(todo.size());
        std::atomic<size_t> next{0};
        auto work = [&] {
            // The atomic counter gives each index to one thread, which writes only its own slot of
            // parsed, so no lock is needed. The workers leave prefabs_ alone; it changes after
            // they have joined.
            for (size_t i = next++; i < todo.size(); i = next++) {
                // An exception that escaped a thread's function would terminate the program, so a
                // SceneError stops here and leaves the slot empty.
                try {
                    parsed[i] = ReadJsonFile(engine_.ContentPath("prefabs/" + todo[i] + ".json"));
                } catch (const SceneError&) {
                    // Prefab() reads it again when it is needed and reports the error then.
                }
            }
        };
        size_t threads = std::min<size_t>(todo.size(), static_cast<size_t>(WorkerThreads()));
        std::vector<std::thread> pool;
        // Counting starts at 1 because the calling thread works too: with four threads, three are
        // started.
        for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
        work();
        for (std::thread& t : pool) t.join();
        names.clear();
        for (size_t i = 0; i < todo.size(); ++i)
            if (parsed[i]) {
                // Names are collected before the next line moves the document away.
                PrefabNames(*parsed[i], names);
                prefabs_.emplace(todo[i], std::move(*parsed[i]));
            }
    }
}

}  // namespace pk
