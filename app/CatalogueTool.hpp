#pragma once
#include <cstdint>
#include <string>

namespace pk::app {

// --catalogue: rewrites content/LevelProgress.json with one authoring operation.
int CatalogueTool(const std::string& contentDir, const std::string& op, int block, uint64_t seed);

}  // namespace pk::app
