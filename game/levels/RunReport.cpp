/*
 * Writes the respawn point to the run's report and names the checkpoint standing there, if one
 * does.
 */
#include "game/levels/RunReport.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "game/level/CheckPoint.hpp"
#include "game/level/LevelManager.hpp"
#include "game/levels/LevelProblem.hpp"

namespace pk::levels {

void AddRunEndFacts(Engine& engine, nlohmann::ordered_json& fields) {
    Vec2 respawn = LevelManager::currentPos;
    if (respawn.x == 0 && respawn.y == 0) return;  // (0, 0): no respawn point yet
    // Widened to double before rounding, so 1.23456 is written as 1.235 without a float's stray
    // digits.
    auto ms = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; };
    fields["respawn"] = {ms(respawn.x), ms(respawn.y)};
    // The first checkpoint within 0.001 units wins.
    for (CheckPoint* c : engine.FindObjectsOfType<CheckPoint>(true))
        if (Vec2::Distance(c->transform()->position(), respawn) < 1e-3f) {
            fields["checkpoint"] = ObjectLabel(c->gameObject());
            return;
        }
}

}  // namespace pk::levels
