#pragma once

namespace pk {

class Engine;

// A subsystem the frame loop drives (physics, tweens, audio, rendering, input...). The core
// knows only this interface; the app decides which systems a run has.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual const char* Name() const = 0;
    // Start of the frame, before queued actions and scene loads (input polling).
    virtual void BeginFrame(Engine&) {}
    // Once per physics step, after every FixedUpdate.
    virtual void FixedStep(Engine&) {}
    // After Update and routines (tweens, animation, audio).
    virtual void Update(Engine&) {}
    // After LateUpdate (camera, visibility, drawing).
    virtual void EndFrame(Engine&) {}
    // The scene is about to be replaced (after its objects were destroyed).
    virtual void OnSceneUnloaded(Engine&) {}
};

}  // namespace pk
