#pragma once
#include <string>

namespace pk::app {

// The content folder: --content, else the one installed beside the binary
// (../share/pebble-knight/content), else the source tree's.
std::string FindContentDir(const std::string& override, const char* argv0);
// The per-user data folder: --data-dir, else SDL's preference path. Created when missing.
// Returns "" with error set when it cannot be used.
std::string ResolveDataDir(const std::string& override, std::string& error);

}  // namespace pk::app
