#pragma once
#include <string>
#include <vector>

namespace pk {

class Component;

namespace levels {

// A scene link (or part) a plate or platform cannot work without, found unset at load.
struct MissingLink {
    std::string field;
    std::string what;
};

// What this component needs linked and is not. The plates and platforms check the same at
// start and only log it; caught here, the mistake shows before the level is ever played.
std::vector<MissingLink> MissingLinks(const Component& c);

}  // namespace levels
}  // namespace pk
