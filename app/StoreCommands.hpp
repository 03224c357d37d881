#pragma once
#include <string>

#include "app/Options.hpp"

namespace pk::app {

// --dump-store: prints the store as one JSON object (numbers as numbers). Returns the exit code.
int DumpStore(const std::string& dataDir);
// --store-set KEY TYPE VALUE.
int StoreSet(const std::string& dataDir, const Options& o);

}  // namespace pk::app
