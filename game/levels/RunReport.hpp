#pragma once
#include <nlohmann/json_fwd.hpp>

namespace pk {

class Engine;

namespace levels {

// What the level knows about where a run stands, for the run's last trace line: the respawn
// point ("respawn": [x, y]; the start position until a checkpoint is reached) and the
// checkpoint that set it ("checkpoint": its id). Adds nothing outside a level.
void AddRunEndFacts(Engine& engine, nlohmann::ordered_json& fields);

}  // namespace levels
}  // namespace pk
