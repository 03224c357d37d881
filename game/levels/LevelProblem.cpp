/*
 * Builds the text of the level checks' messages: Problem joins the parts, taking the object's name
 * from ObjectLabel, which uses Format for positions.
 */
#include "game/levels/LevelProblem.hpp"

#include <cstdio>

#include "engine/core/GameObject.hpp"

namespace pk::levels {

namespace {
// Ids the loader makes up for instances without one carry a '#' and mean nothing to a designer.
bool UsableId(const GameObject* go) { return !go->sceneId().empty() && go->sceneId().find('#') == std::string::npos; }
}  // namespace

std::string Format(Vec2 p) {
    char buf[64];
    // %g drops trailing zeros, so 12.50 and -3.0 print as "(12.5, -3)".
    std::snprintf(buf, sizeof buf, "(%g, %g)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

std::string ObjectLabel(const GameObject* go) {
    if (UsableId(go)) return go->sceneId();
    std::string path = go->name();
    // Climbs until an ancestor has a usable id: "Cog" under "Arm" under the id "lift" becomes
    // "lift/Arm/Cog".
    for (const Transform* t = go->transform()->parent(); t; t = t->parent()) {
        const GameObject* up = t->gameObject();
        if (UsableId(up)) return up->sceneId() + "/" + path;
        path = up->name() + "/" + path;
    }
    // Reached only when no ancestor has a usable id, so names alone might not be unique.
    return path + " at " + Format(go->transform()->position());
}

std::string Problem(const GameObject* go, const std::string& component, const std::string& field,
                    const std::string& what) {
    std::string s = "object \"" + ObjectLabel(go) + "\"";
    // Empty parts are left out along with their separators.
    if (!component.empty()) s += ": component \"" + component + "\"";
    if (!field.empty()) s += ": field \"" + field + "\"";
    return s + ": " + what;
}

}  // namespace pk::levels
