#pragma once
#include <string>

namespace pk::app {

// --icon FILE: draws the application icon (the art recipe "icon/app") from the content's
// recipes into a PNG; the build installs it for the desktop entry.
int IconTool(const std::string& contentDir, const std::string& path);

}  // namespace pk::app
