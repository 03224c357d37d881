/*
 * Drives the Input system from JSON-lines scripts and checks what a game would read back from it.
 * A script is parsed into an InputScript, handed to Input, and played against the engine's
 * unscaled clock as the test steps Engine::Frame; the getters are then read after a frame and
 * describe that frame. The later tests cover the error texts for bad scripts and a round trip in
 * which queued events are recorded to a file, parsed again and replayed in a second engine.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"

using namespace pk;

namespace {

// The engine owns the Input system. The raw pointer is taken before the unique_ptr is moved away
// and stays usable because the engine lives as long as the fixture.
struct InputFixture : ::testing::Test {
    Engine engine{"."};
    Input* input = nullptr;
    void SetUp() override {
        auto in = std::make_unique<Input>();
        input = in.get();
        engine.AddSystem(std::move(in));
    }
    // A failed ASSERT only returns from this helper, not from the test that called it, so the
    // test's later lines still run with the failure already recorded.
    void Script(const std::string& text) {
        std::string error;
        ASSERT_TRUE(input->SetScript(InputScript::Parse(text, "test.jsonl"), error)) << error;
    }
};

TEST_F(InputFixture, ScriptedKeysArriveOnTheFrameTheUnscaledClockReachesTheirTime) {
    Script(R"({"t":0.5,"down":"right"}
{"t":1.0,"up":"right"}
)");
    engine.clock().timeScale = 0;  // a paused game must not stall a replay
    std::vector<long> downs, held, ups;
    // Frame n brings the clock to n/60 s, so the line at 0.5 s is due in frame 30 and the one at
    // 1.0 s in frame 60. Running to 1.2 s leaves some frames after the release, in which a
    // repeated edge would show up.
    while (engine.clock().unscaledTime < 1.2) {
        engine.Frame(1.0f / 60);
        long f = engine.clock().frameCount;
        if (input->GetKeyDown("right")) downs.push_back(f);
        if (input->GetKey("right")) held.push_back(f);
        if (input->GetKeyUp("right")) ups.push_back(f);
    }
    // Down and up are edges seen in a single frame, while the held state covers 30 to 59: in frame
    // 60 the key already reads as released.
    EXPECT_EQ(downs, std::vector<long>{30});
    ASSERT_FALSE(held.empty());
    EXPECT_EQ(held.front(), 30);
    EXPECT_EQ(held.back(), 59);
    EXPECT_EQ(ups, std::vector<long>{60});
    EXPECT_TRUE(input->scriptFinished());
}

TEST_F(InputFixture, ScriptedAxisClickAndPointerLines) {
    Script(R"({"t":0,"axis":"Horizontal","value":-1}
{"t":0,"click":"PausePage/ResumeBtn"}
{"t":0,"pointer":"down","x":100,"y":200,"id":2}
)");
    // Lines at t 0 are due in the very first frame, so one step delivers the three of them.
    engine.Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(input->GetAxis("Horizontal"), -1);
    EXPECT_EQ(input->TakeClicks(), std::vector<std::string>{"PausePage/ResumeBtn"});
    ASSERT_EQ(input->pointerEvents().size(), 1u);
    EXPECT_EQ(input->pointerEvents()[0].kind, InputEvent::Kind::PointerDown);
    // The "id" of the script line comes out as the event's pointer number.
    EXPECT_EQ(input->pointerEvents()[0].pointer, 2);
    EXPECT_EQ(input->pointerEvents()[0].pos, Vec2(100, 200));
}

TEST(InputScriptTest, BadLinesAreReportedWithTheirLineNumbers) {
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {R"({"t":1,"down":"dwon"})", "unknown key \"dwon\""},
        {R"({"down":"left"})", "missing \"t\""},
        {R"({"t":-1,"down":"left"})", "\"t\" must be a number of seconds >= 0"},
        {R"({"t":1,"axis":"Horizontal","value":3})", "between -1 and 1"},
        {R"({"t":1,"axis":"Horizontal"})", "missing \"value\""},
        {R"({"t":1,"down":"left","up":"left"})", "both \"down\" and \"up\""},
        {R"({"t":1,"jump":true})", "no action"},
        {R"({"t":1,"click":"A/B","x":3})", "unknown field \"x\""},
        {R"({"t":1,"pointer":"drag","x":1,"y":1})", "\"pointer\" must be"},
        {R"({"t":1,"focus":"lost"})", "\"focus\" must be true or false"},
        {R"({"t":1,"down":"left")", "not valid JSON"},
        {R"({"t":0.5,"down":"left"})", "earlier than the line before"},
    };
    // The line under test is always the fourth: a good line, a blank one and another good one come
    // before it. The blank line must count towards the number without being an error itself. The
    // good line at t 1 is what makes the last case, at 0.5, run backwards, while cases at t 1 show
    // that an equal time is accepted.
    for (const Case& c : cases) {
        std::string text = "{\"t\":0,\"down\":\"left\"}\n\n{\"t\":1,\"up\":\"left\"}\n" + std::string(c.line) + "\n";
        InputScript s = InputScript::Parse(text, "replay.jsonl");
        ASSERT_EQ(s.errors.size(), 1u) << c.line;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test on file name and line number.
        EXPECT_EQ(s.errors[0].rfind("replay.jsonl:4: ", 0), 0u) << s.errors[0];
        EXPECT_NE(s.errors[0].find(c.message), std::string::npos) << s.errors[0];
    }
}

TEST_F(InputFixture, AScriptWithABadLineIsRefusedWhole) {
    std::string path = ::testing::TempDir() + "/bad_input.jsonl";
    // The first line is good and due at once. If the script were taken up to its bad line, "left"
    // would be held after the frame below.
    std::ofstream(path) << "{\"t\":0,\"down\":\"left\"}\n{\"t\":1,\"axis\":\"Sideways\",\"value\":1}\n";
    std::string error;
    EXPECT_FALSE(input->LoadScript(path, error));
    EXPECT_NE(error.find(path + ":2: unknown axis \"Sideways\""), std::string::npos) << error;
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(input->GetKey("left"));
    EXPECT_FALSE(input->LoadScript(path + ".missing", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

TEST_F(InputFixture, RecordingReplaysAsTheSameEventsInTheSameFrames) {
    std::string path = ::testing::TempDir() + "/recorded.jsonl";
    std::string error;
    ASSERT_TRUE(input->StartRecording(path, error)) << error;
    engine.Frame(1.0f / 60);
    // Queued after the first frame, so these belong to the second, at 2/60 s, which is written as
    // 0.033. The next batch falls in the third, at 3/60 = 0.05 s.
    input->Queue({InputEvent::Kind::KeyDown, "right", 0, {}, 0});
    input->Queue({InputEvent::Kind::PointerMove, "", 0, {5, 5}, 0});  // hovering: not recorded
    // The expected value is (0.6 - 0.2) / (1 - 0.2) = 0.5. One stick movement gives two recorded
    // lines, one for each axis it feeds.
    input->Queue({InputEvent::Kind::PadAxis, "leftx", 0.6f, {}, 3});
    engine.Frame(1.0f / 60);
    input->Queue({InputEvent::Kind::PointerDown, "", 0, {10, 20}, 0});
    // Unlike the hovering move above, this one follows a press, so it belongs in the recording.
    input->Queue({InputEvent::Kind::PointerMove, "", 0, {30, 20}, 0});
    input->Queue({InputEvent::Kind::KeyUp, "right", 0, {}, 0});
    engine.Frame(1.0f / 60);
    input->StopRecording();

    std::ifstream f(path);
    std::stringstream text;
    text << f.rdbuf();
    InputScript s = InputScript::Parse(text.str(), path);
    // The message is built only when the check fails, so errors[0] is not touched after a good
    // parse.
    ASSERT_TRUE(s.ok()) << s.errors[0];
    std::vector<std::string> got;
    // Comparing dumped text pins down the rounding of times and values as well as the kind and
    // order of the events.
    for (auto& ev : s.events) got.push_back(InputLineToJson(ev.t, ev.event).dump());
    std::vector<std::string> want = {
        R"({"t":0.033,"down":"right"})",
        R"({"t":0.033,"axis":"Horizontal","value":0.5})",  // stick 0.6 past the 0.2 dead zone
        R"({"t":0.033,"axis":"axisName","value":0.5})",
        R"({"t":0.05,"pointer":"down","x":10.0,"y":20.0})",
        R"({"t":0.05,"pointer":"move","x":30.0,"y":20.0})",
        R"({"t":0.05,"up":"right"})",
    };
    EXPECT_EQ(got, want);

    Engine replay{"."};
    auto in = std::make_unique<Input>();
    Input* r = in.get();
    replay.AddSystem(std::move(in));
    // The script is moved into the second Input, so s must not be read from here on.
    ASSERT_TRUE(r->SetScript(std::move(s), error)) << error;
    // A line at 0.033 s is not yet due in frame 1 (0.0167 s) but is in frame 2 (0.0333 s), the
    // frame it was recorded in, even though its time was rounded down.
    replay.Frame(1.0f / 60);
    replay.Frame(1.0f / 60);
    EXPECT_TRUE(r->GetKeyDown("right"));
    EXPECT_FLOAT_EQ(r->GetAxis("axisName"), 0.5f);
    replay.Frame(1.0f / 60);
    EXPECT_TRUE(r->GetKeyUp("right"));
    EXPECT_EQ(r->pointerEvents().size(), 2u);
}

}  // namespace
