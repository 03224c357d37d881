#pragma once
#include <string>
#include <vector>

namespace pk {

class Engine;

namespace levels {

// The validator's checks of the level catalogue against the build list and the files: every
// entry names a Level_NN scene that is in the build list at index NN + 2, has its file and
// its solution replay, once; every level of the build list is in the catalogue.
void CheckCatalogue(Engine& engine, std::vector<std::string>& problems);

}  // namespace levels
}  // namespace pk
