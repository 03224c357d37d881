/*
 * Checks where a FrameProbe's begin and end marks fall relative to the hooks the engine runs in a
 * frame. Marker, Marks and Recorder all write to the same CallLog, so its order shows directly
 * what encloses what. One engine goes through three phases: all system stages marked, only
 * EndFrame marked, and no probe. Each phase clears the log first and relies on an earlier frame
 * having started the component.
 */
#include <gtest/gtest.h>

#include <memory>

#include "BuildPaths.hpp"
#include "TestComponents.hpp"
#include "engine/core/FrameProbe.hpp"

using namespace pk;
using namespace pk::test;

namespace {
struct Marker : EngineSystem {
    const char* Name() const override { return "Marker"; }
    void FixedStep(Engine&) override { CallLog::Get().push_back("system:FixedStep"); }
    void EndFrame(Engine&) override { CallLog::Get().push_back("system:EndFrame"); }
};

// Logs the probe's marks among the hooks they bracket.
struct Marks : FrameProbe {
    void FrameBegin() override { CallLog::Get().push_back("<frame"); }
    void FrameEnd() override { CallLog::Get().push_back("frame>"); }
    void FixedStepBegin() override { CallLog::Get().push_back("<step"); }
    void FixedStepEnd() override { CallLog::Get().push_back("step>"); }
    void SystemBegin(const EngineSystem& s, SystemStage stage) override {
        // Marks for other stages are dropped, because Marker logs nothing there and the expected
        // lists name just these two.
        if (stage == SystemStage::FixedStep || stage == SystemStage::EndFrame)
            CallLog::Get().push_back(std::string("<") + s.Name());
    }
    void SystemEnd(const EngineSystem& s, SystemStage stage) override {
        if (stage == SystemStage::FixedStep || stage == SystemStage::EndFrame)
            CallLog::Get().push_back(std::string(s.Name()) + ">");
    }
};
}  // namespace

TEST(FrameProbe, MarksBracketTheFrameItsPhysicsStepsAndEachSystemHook) {
    Engine e(PK_CONTENT_DIR);
    e.AddSystem(std::make_unique<Marker>());
    const std::string label(1, 'a');
    e.CreateObject("A")->AddComponent<Recorder>()->label = label;
    e.Frame(1.0f / 60);  // starts the component; no physics step yet
    Marks marks;
    // The engine is handed the address of a local, so the probe is detached again further down,
    // before marks is destroyed.
    e.SetProbe(&marks);
    CallLog::Get().clear();
    e.Frame(1.0f / 60);
    EXPECT_EQ(CallLog::Get(), (std::vector<std::string>{
                                  "<frame", "<step", "a:FixedUpdate", "<Marker", "system:FixedStep", "Marker>", "step>",
                                  "a:Update", "a:LateUpdate", "<Marker", "system:EndFrame", "Marker>", "frame>"}));
    // A probe that leaves a stage out gets no system marks there; the rest stand.
    marks.systemStages = 1u << static_cast<unsigned>(SystemStage::EndFrame);
    CallLog::Get().clear();
    // The last step left 0.033 - 0.02 = 0.013 s over; with this frame's 0.017 s that makes 0.03,
    // enough for one physics step again.
    e.Frame(1.0f / 60);
    EXPECT_EQ(CallLog::Get(),
              (std::vector<std::string>{"<frame", "<step", "a:FixedUpdate", "system:FixedStep", "step>", "a:Update",
                                        "a:LateUpdate", "<Marker", "system:EndFrame", "Marker>", "frame>"}));
    // Without a probe the frame runs the same hooks and no marks.
    e.SetProbe(nullptr);
    CallLog::Get().clear();
    e.Frame(1.0f / 60);
    e.Frame(1.0f / 60);
    for (const std::string& s : CallLog::Get()) EXPECT_EQ(s.find_first_of("<>"), std::string::npos) << s;
}
