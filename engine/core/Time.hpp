#pragma once

namespace pk {

// The engine's clocks. Game time is scaled (a pause is timeScale 0); real time is not.
struct Clock {
    double time = 0;              // game seconds since start
    double unscaledTime = 0;      // real seconds since start (in headless runs: frames / 60)
    double fixedTime = 0;         // game time of the last physics step
    float deltaTime = 0;          // this frame, scaled
    float unscaledDeltaTime = 0;  // this frame, unscaled
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 0.3333f;  // a long hitch never runs more physics than this per frame
    long frameCount = 0;
    bool inFixedStep = false;
};

// Read-only view of the running engine's clocks for game code (Time::deltaTime() etc.).
namespace Time {
double time();
double unscaledTime();
double realtimeSinceStartup();
double fixedTime();
// Inside FixedUpdate this is the physics step, as game code expects.
float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();
float timeScale();
void SetTimeScale(float scale);
long frameCount();
}  // namespace Time

}  // namespace pk
