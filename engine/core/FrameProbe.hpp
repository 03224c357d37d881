#pragma once

namespace pk {

class EngineSystem;

enum class SystemStage { BeginFrame, FixedStep, Update, EndFrame };

// Told where the frame is, so a benchmark or profiler can time its parts. The engine calls it
// only when one is set (Engine::SetProbe); without one each mark costs a test of a pointer.
class FrameProbe {
public:
    virtual ~FrameProbe() = default;
    virtual void FrameBegin() {}
    virtual void FrameEnd() {}
    // Around one physics step: every FixedUpdate, the systems' FixedStep, fixed-step routines.
    virtual void FixedStepBegin() {}
    virtual void FixedStepEnd() {}
    // Around each system's hook, in the stages whose bit (1 << stage) is set below: a probe
    // that only times the step as a whole leaves FixedStep out and costs the step nothing more.
    virtual void SystemBegin(const EngineSystem&, SystemStage) {}
    virtual void SystemEnd(const EngineSystem&, SystemStage) {}
    unsigned systemStages = ~0u;
};

}  // namespace pk
