/*
 * Reads the engine's unscaled clock; time() returns it as a float, whose steps grow coarser as the
 * value gets larger.
 */
#include "game/core/RealTime.hpp"

#include "engine/core/Time.hpp"

namespace pk {

PK_REGISTER_COMPONENT(RealTime, nullptr);

float RealTime::time() { return static_cast<float>(Time::unscaledTime()); }
float RealTime::deltaTime() { return Time::unscaledDeltaTime(); }

}  // namespace pk
