/*
 * Loads the level catalogue from the content folder, applies one edit in memory and writes it back
 * over the same file. A failed load or edit returns 2 before Save is reached.
 */
#include "app/CatalogueTool.hpp"

#include <cstdio>

#include "engine/core/Random.hpp"
#include "game/core/LevelProgress.hpp"

namespace pk::app {

int CatalogueTool(const std::string& contentDir, const std::string& op, int block, uint64_t seed) {
    const std::string path = contentDir + "/LevelProgress.json";
    LevelProgressData data;
    std::string err;
    if (!data.Load(path, err)) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return 2;
    }
    // ParseOptions accepts only update-names and random, so the other branch means random.
    if (op == "update-names") {
        data.UpdateSceneName();
    } else {
        Random random(seed);
        if (!data.CreateRandom(block, random, &err)) {
            std::fprintf(stderr, "%s\n", err.c_str());
            return 2;
        }
    }
    if (!data.Save(path, err)) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return 2;
    }
    std::printf("%s: %zu levels\n", path.c_str(), data.levels.size());
    return 0;
}

}  // namespace pk::app
