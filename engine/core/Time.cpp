/*
 * Answers clock queries by reading the running engine's Clock afresh on each call. While
 * inFixedStep is set, time() and deltaTime() give the physics values instead of the frame's.
 */
#include "engine/core/Time.hpp"

#include "engine/core/Engine.hpp"

namespace pk::Time {

static const Clock& C() { return Engine::Current().clock(); }

double time() { return C().inFixedStep ? C().fixedTime : C().time; }
double unscaledTime() { return C().unscaledTime; }
double realtimeSinceStartup() { return C().unscaledTime; }
double fixedTime() { return C().fixedTime; }
float deltaTime() { return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime; }
float unscaledDeltaTime() { return C().unscaledDeltaTime; }
float fixedDeltaTime() { return C().fixedDeltaTime; }
float timeScale() { return C().timeScale; }
// A negative scale is stored as 0, which is a pause.
void SetTimeScale(float scale) { Engine::Current().clock().timeScale = scale < 0 ? 0 : scale; }
long frameCount() { return C().frameCount; }

}  // namespace pk::Time
