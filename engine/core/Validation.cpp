/*
 * Keeps the registered checks in function-local static lists, built on first use, so Add also
 * works from static initializers, whatever order they run in.
 */
#include "engine/core/Validation.hpp"

namespace pk {

std::vector<SceneCheck>& SceneChecks::All() {
    static std::vector<SceneCheck> checks;
    return checks;
}
bool SceneChecks::Add(SceneCheck check) {
    All().push_back(std::move(check));
    return true;
}
std::vector<ContentCheck>& ContentChecks::All() {
    static std::vector<ContentCheck> checks;
    return checks;
}
bool ContentChecks::Add(ContentCheck check) {
    All().push_back(std::move(check));
    return true;
}

}  // namespace pk
