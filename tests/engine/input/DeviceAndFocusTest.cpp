#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"

using namespace pk;

namespace {

struct DeviceAndFocus : ::testing::Test {
    Engine engine{"."};
    Input* input = nullptr;
    void SetUp() override {
        auto in = std::make_unique<Input>();
        input = in.get();
        engine.AddSystem(std::move(in));
    }
    void Send(InputEvent e) {
        input->Queue(std::move(e));
        engine.Frame(1.0f / 60);
    }
};

// The device the screen speaks to is the one last used: keys mean the keyboard, pad buttons
// and a pushed stick the pad, a finger touch; the mouse and a resting stick change nothing.
TEST_F(DeviceAndFocus, TheLastDeviceUsedIsTheOneTheScreenSpeaksTo) {
    using K = InputEvent::Kind;
    EXPECT_EQ(input->device(), InputDevice::Keyboard);
    input->SetDevice(InputDevice::Touch);  // a phone before any input
    struct Step {
        InputEvent event;
        InputDevice after;
    } steps[] = {
        {{K::PointerDown, "", 0, {10, 10}, 0}, InputDevice::Touch},  // the mouse: still touch
        {{K::PointerUp, "", 0, {10, 10}, 0}, InputDevice::Touch},
        {{K::KeyDown, "right", 0, {}, 0}, InputDevice::Keyboard},
        {{K::KeyUp, "right", 0, {}, 0}, InputDevice::Keyboard},
        {{K::PadAxis, "leftx", 0.1f, {}, 3}, InputDevice::Keyboard},  // a stick at rest
        {{K::PadAxis, "leftx", 0.9f, {}, 3}, InputDevice::Gamepad},
        {{K::PointerDown, "", 0, {50, 50}, 1}, InputDevice::Touch},  // a finger
        {{K::PointerUp, "", 0, {50, 50}, 1}, InputDevice::Touch},
        {{K::KeyDown, "gamepad_a", 0, {}, 3}, InputDevice::Gamepad},
    };
    for (const Step& s : steps) {
        Send(s.event);
        EXPECT_EQ(input->device(), s.after) << InputDeviceName(s.after) << " after " << s.event.name;
    }
}

// Losing and getting the focus are each seen for one frame, both of them when they arrive
// together (an app that was in the background), and the listener hears each change once.
TEST_F(DeviceAndFocus, FocusChangesAreSeenForAFrameAndHeardOnce) {
    std::vector<bool> heard;
    input->SetFocusListener([&](bool f) { heard.push_back(f); });
    std::string error;
    ASSERT_TRUE(input->SetScript(InputScript::Parse(R"({"t":0.1,"focus":false}
{"t":0.1,"focus":false}
{"t":0.5,"focus":true}
)",
                                                    "focus.jsonl"),
                                 error))
        << error;
    bool sawLost = false;
    for (int i = 0; i < 12; ++i) {
        engine.Frame(1.0f / 60);
        sawLost = sawLost || input->focusLostThisFrame();
        if (input->focusLostThisFrame()) {
            EXPECT_FALSE(input->focused());
        }
    }
    EXPECT_TRUE(sawLost);
    EXPECT_FALSE(input->focused());
    for (int i = 0; i < 30 && !input->focused(); ++i) engine.Frame(1.0f / 60);
    EXPECT_TRUE(input->focused());
    EXPECT_TRUE(input->focusGainedThisFrame());
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(input->focusGainedThisFrame());
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));

    // Away and back within one frame: both edges show in that frame, the state is back.
    input->Queue({InputEvent::Kind::Focus, "", 0, {}, 0});
    input->Queue({InputEvent::Kind::Focus, "", 1, {}, 0});
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(input->focusLostThisFrame());
    EXPECT_TRUE(input->focusGainedThisFrame());
    EXPECT_TRUE(input->focused());
    EXPECT_EQ(heard, (std::vector<bool>{false, true, false, true}));
}

}  // namespace
