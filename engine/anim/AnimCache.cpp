/*
 * Loads rig and animator files on first request and hands every later caller the same shared,
 * read-only object. Rig and Controller each keep a cache and mutex of their own and share the
 * lookup in Find. PreloadRig fills a separate table, from which the first Rig call for that file
 * takes the parsed data, waiting if it is still being parsed.
 */
#include "engine/anim/AnimCache.hpp"

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/anim/animator/AnimatorLoader.hpp"
#include "engine/anim/skeleton/RigLoader.hpp"

namespace pk {

namespace {
// Works on the text alone: "rigs/x/../a" becomes "rigs/a", but links are not resolved.
std::string Key(const std::string& file) { return std::filesystem::path(file).lexically_normal().string(); }

// The lock is held during the load, so simultaneous requests load a file once. The loader must not
// ask the same cache for anything, since the mutex is not recursive. If it throws, nothing is
// stored.
template <class T, class Load>
std::shared_ptr<const T> Find(std::map<std::string, std::shared_ptr<const T>>& cache, std::mutex& m,
                              const std::string& file, Load load) {
    std::lock_guard lock(m);
    std::string key = Key(file);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    std::shared_ptr<const T> value = load(key);
    cache.emplace(key, value);
    return value;
}

// Rig files parsed ahead by PreloadRig, waiting for their first Rig(); a file being parsed
// has a null entry until it is done (or dropped when it fails).
std::map<std::string, std::shared_ptr<const RigData>> g_preloaded;
std::mutex g_preloadedMutex;
std::condition_variable g_preloadDone;

std::shared_ptr<const RigData> TakePreloaded(const std::string& key) {
    std::unique_lock lock(g_preloadedMutex);
    // Parsing it already: waiting is cheaper than reading it twice.
    g_preloadDone.wait(lock, [&] {
        // Searched anew at each wake-up, because a failed parse erases the entry.
        auto it = g_preloaded.find(key);
        return it == g_preloaded.end() || it->second != nullptr;
    });
    auto it = g_preloaded.find(key);
    if (it == g_preloaded.end()) return nullptr;
    auto data = std::move(it->second);
    g_preloaded.erase(it);
    return data;
}
}  // namespace

void AnimCache::PreloadRig(const std::string& file) {
    std::string key = Key(file);
    {
        std::lock_guard lock(g_preloadedMutex);
        // An entry, finished or still null, means another call has this file.
        if (!g_preloaded.emplace(key, nullptr).second) return;
    }
    // Parsed without the lock, so other files can be preloaded meanwhile.
    std::shared_ptr<const RigData> data;
    try {
        data = LoadRigFile(key);
    } catch (const std::exception&) {
        // Rig() reads the file again and reports what is wrong with it.
    }
    {
        std::lock_guard lock(g_preloadedMutex);
        // Either branch ends the null state; waiters would otherwise never wake for good.
        if (data)
            g_preloaded[key] = std::move(data);
        else
            g_preloaded.erase(key);
    }
    // Waiters may want different files, so all must check.
    g_preloadDone.notify_all();
}

std::shared_ptr<const RigAsset> AnimCache::Rig(const std::string& file) {
    static std::map<std::string, std::shared_ptr<const RigAsset>> cache;
    static std::mutex m;
    return Find(cache, m, file, [](const std::string& path) {
        auto asset = std::make_shared<RigAsset>();
        asset->data = TakePreloaded(path);
        if (!asset->data) asset->data = LoadRigFile(path);
        // Ids keep the order of the sprite list, as they are looked up by its index.
        asset->spriteIds.reserve(asset->data->sprites.size());
        for (const std::string& s : asset->data->sprites) asset->spriteIds.push_back(SpriteNames::Intern(s));
        return std::shared_ptr<const RigAsset>(std::move(asset));
    });
}

std::shared_ptr<const AnimatorController> AnimCache::Controller(const std::string& file) {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    static std::mutex m;
    return Find(cache, m, file, [](const std::string& path) { return LoadAnimatorFile(path); });
}

bool AnimCache::IsAssetName(std::string_view name) {
    if (name.empty() || name.size() > 128) return false;
    for (char c : name) {
        // Dots and slashes fail: "player-2" passes, "../player" does not.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace pk
