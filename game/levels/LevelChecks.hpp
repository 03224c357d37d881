#pragma once
#include <string>
#include <vector>

namespace pk {

class Engine;
class GameObject;

namespace levels {

// Falls and starts this far below a start position or checkpoint still count as standing on
// ground; a bigger drop is a pit.
constexpr float kGroundReach = 10.0f;

// The validator's checks of one built level scene: the base instances, the start position,
// the exit door, the theme against the loading screen's and the backdrop. The links every
// plate and platform needs are their registrations' rules, which the loader checks in every
// scene. A scene without SetupLevel that the catalogue does not name is not a level and
// passes untouched. Adds one line per problem.
void CheckLevel(Engine& engine, const std::string& sceneName, const std::vector<GameObject*>& objects,
                std::vector<std::string>& problems);

}  // namespace levels
}  // namespace pk
