#pragma once
#include "engine/core/EngineSystem.hpp"
#include "engine/tween/CameraShake.hpp"
#include "engine/tween/TweenRunner.hpp"

namespace pk {

// Puts the tween runner and the camera shake into the frame loop and makes them reachable:
// TweenSystem::Runner() for DOMove-style calls, TweenSystem::Shake() for the camera.
class TweenSystem : public EngineSystem {
public:
    explicit TweenSystem(uint64_t seed = 1) : shake_(seed) {}
    const char* Name() const override { return "tween"; }
    void Update(Engine& e) override;
    void OnSceneUnloaded(Engine&) override;
    TweenRunner& runner() { return runner_; }
    CameraShake& shake() { return shake_; }

    // The running engine's runner; a world without the system gets one of its own that
    // nothing runs (tests).
    static TweenRunner& Runner();
    static CameraShake& Shake();

private:
    TweenRunner runner_;
    CameraShake shake_;
};

}  // namespace pk
