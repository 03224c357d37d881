#pragma once
#include <string>

namespace pk::app {

// --validate: loads every scene of the build list (or one file) without running it and runs
// every registered check. Prints one line per problem; returns 0 when all is well, 1 otherwise.
int Validate(const std::string& contentDir, const std::string& sceneFile);

}  // namespace pk::app
