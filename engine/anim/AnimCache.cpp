#include "engine/anim/AnimCache.hpp"

#include <filesystem>
#include <map>
#include <mutex>

#include "engine/anim/animator/AnimatorLoader.hpp"
#include "engine/anim/skeleton/RigLoader.hpp"

namespace pk {

namespace {
std::string Key(const std::string& file) { return std::filesystem::path(file).lexically_normal().string(); }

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
}  // namespace

std::shared_ptr<const RigAsset> AnimCache::Rig(const std::string& file) {
    static std::map<std::string, std::shared_ptr<const RigAsset>> cache;
    static std::mutex m;
    return Find(cache, m, file, [](const std::string& path) {
        auto asset = std::make_shared<RigAsset>();
        asset->data = LoadRigFile(path);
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
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace pk
