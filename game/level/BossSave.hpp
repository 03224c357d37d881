#pragma once
#include <functional>
#include <map>
#include <string>

namespace pk {

// The boss scenes keep their boss's health across a respawn. Each boss kit registers how to
// save it for its scene ("Level_70" ...); the level manager calls it before reloading.
class BossSave {
public:
    static void Register(const std::string& scene, std::function<void()> save) { Savers()[scene] = std::move(save); }
    static void Save(const std::string& scene) {
        auto it = Savers().find(scene);
        if (it != Savers().end() && it->second) it->second();
    }

private:
    static std::map<std::string, std::function<void()>>& Savers() {
        static std::map<std::string, std::function<void()>> s;
        return s;
    }
};

inline void SaveBossHealth(const std::string& scene) { BossSave::Save(scene); }

}  // namespace pk
