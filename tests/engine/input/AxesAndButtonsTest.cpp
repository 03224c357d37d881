/*
 * Checks how keys, gamepads and on-screen controls come together as named buttons and axes. Key
 * events are queued and SDL events go through HandleSdlEvent; engine.Frame then turns them into
 * the state that GetKey, GetButton and GetAxis report. Down and up edges last for one frame, so
 * the tests run a frame between a press and its release. On-screen buttons are the exception and
 * show at once. The remaining tests cover loading bindings from a file and the trace line for
 * vibration.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Engine.hpp"
#include "engine/core/Trace.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/KeyNames.hpp"

using namespace pk;

namespace {

struct AxisFixture : ::testing::Test {
    Engine engine{"."};
    Input* input = nullptr;
    void SetUp() override {
        auto in = std::make_unique<Input>();
        // The engine takes ownership below, so this plain pointer is good only as long as the
        // engine lives.
        input = in.get();
        engine.AddSystem(std::move(in));
    }
    void Key(const std::string& name, bool down) {
        input->Queue({down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, name, 0, {}, 0});
    }
    void PadEvent(Uint32 type, int pad, int code, Sint16 value = 0) {
        // SDL_Event is a union, so the type decides which member is filled in: the axis, the
        // device or, for anything else, the button.
        SDL_Event ev{};
        ev.type = type;
        if (type == SDL_CONTROLLERAXISMOTION) {
            ev.caxis.which = pad;
            ev.caxis.axis = static_cast<Uint8>(code);
            ev.caxis.value = value;
        } else if (type == SDL_CONTROLLERDEVICEREMOVED) {
            ev.cdevice.which = pad;
        } else {
            ev.cbutton.which = pad;
            ev.cbutton.button = static_cast<Uint8>(code);
        }
        input->HandleSdlEvent(ev);
    }
};

TEST_F(AxisFixture, HorizontalAndVerticalFromKeysSticksAndTheOnScreenJoystick) {
    struct Case {
        std::vector<std::string> keys;
        Sint16 stickX, stickY;
        float virtualX;
        float horizontal, vertical;
    } cases[] = {
        {{}, 0, 0, 0, 0, 0},          {{"right"}, 0, 0, 0, 1, 0},
        {{"a"}, 0, 0, 0, -1, 0},      {{"left", "right"}, 0, 0, 0, 0, 0},
        {{"w"}, 0, 0, 0, 0, 1},       {{"down"}, 0, 0, 0, 0, -1},
        {{}, 32767, -32767, 0, 1, 1},                                  // SDL's stick y grows downwards
        {{}, 6000, 0, 0, 0, 0},                                        // inside the dead zone
        {{}, 0, 0, -0.4f, -0.4f, 0},  {{"right"}, 0, 0, -0.4f, 1, 0},  // the source furthest from 0 wins
    };
    for (const Case& c : cases) {
        // A fresh engine for each case, so that keys held in one do not carry over into the next.
        Engine e{"."};
        auto owned = std::make_unique<Input>();
        input = owned.get();
        e.AddSystem(std::move(owned));
        for (auto& k : c.keys) Key(k, true);
        // Both stick axes are sent even when 0. The vertical one is turned round on the way:
        // -32767 from SDL reads as +1.
        PadEvent(SDL_CONTROLLERAXISMOTION, 0, SDL_CONTROLLER_AXIS_LEFTX, c.stickX);
        PadEvent(SDL_CONTROLLERAXISMOTION, 0, SDL_CONTROLLER_AXIS_LEFTY, c.stickY);
        input->SetVirtualAxis("Horizontal", c.virtualX);
        e.Frame(1.0f / 60);
        std::string what = ::testing::PrintToString(c.keys) + " stick " + std::to_string(c.stickX);
        // Opposite keys cancel to 0, while different sources do not add up: the right key's 1
        // beats the joystick's -0.4, where a sum would give 0.6.
        EXPECT_NEAR(input->GetAxis("Horizontal"), c.horizontal, 1e-4) << what;
        EXPECT_NEAR(input->GetAxis("Vertical"), c.vertical, 1e-4) << what;
    }
}

TEST_F(AxisFixture, JumpFromKeysGamepadAndOnScreenButton) {
    for (const char* key : {"space", "up", "gamepad_a"}) {
        Key(key, true);
        engine.Frame(1.0f / 60);
        EXPECT_TRUE(input->GetButtonDown("Jump")) << key;
        Key(key, false);
        engine.Frame(1.0f / 60);
        EXPECT_TRUE(input->GetButtonUp("Jump")) << key;
        EXPECT_FALSE(input->GetButton("Jump")) << key;
    }
    // One more frame lets the last key's release edge pass before the on-screen button is tried.
    engine.Frame(1.0f / 60);
    input->SetVirtualButton("Jump", true);
    // No frame has run since the call above: a virtual button changes state straight away.
    EXPECT_TRUE(input->GetButtonDown("Jump"));
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(input->GetButton("Jump"));
    EXPECT_FALSE(input->GetButtonDown("Jump"));
    input->SetVirtualButton("Jump", false);
    EXPECT_TRUE(input->GetButtonUp("Jump"));
    EXPECT_FALSE(input->GetButton("Jump"));
}

TEST_F(AxisFixture, AnUnpluggedGamepadLetsGoOfWhatItHeld) {
    // Pads 4 and 5 hold the same button, so what is held must be kept per pad. Otherwise
    // unplugging one would release the other's.
    PadEvent(SDL_CONTROLLERBUTTONDOWN, 4, SDL_CONTROLLER_BUTTON_A);
    PadEvent(SDL_CONTROLLERAXISMOTION, 4, SDL_CONTROLLER_AXIS_LEFTX, -32767);
    PadEvent(SDL_CONTROLLERBUTTONDOWN, 5, SDL_CONTROLLER_BUTTON_A);
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(input->GetKey("gamepad_a"));
    EXPECT_FLOAT_EQ(input->GetAxis("axisName"), -1);
    PadEvent(SDL_CONTROLLERDEVICEREMOVED, 4, 0);
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(input->GetKey("gamepad_a"));  // the other pad still holds it
    EXPECT_FLOAT_EQ(input->GetAxis("axisName"), 0);
    PadEvent(SDL_CONTROLLERDEVICEREMOVED, 5, 0);
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(input->GetKey("gamepad_a"));
    // Unplugging the last holder counts as a normal release, edge included, so code waiting for
    // the key to come up is not left hanging.
    EXPECT_TRUE(input->GetKeyUp("gamepad_a"));
}

TEST_F(AxisFixture, KeyEventsFromTheWindowUseLowerCaseSdlNames) {
    struct Case {
        SDL_Keycode code;
        const char* name;
    } cases[] = {{SDLK_LEFT, "left"},     {SDLK_SPACE, "space"}, {SDLK_ESCAPE, "escape"},  {SDLK_AC_BACK, "escape"},
                 {SDLK_RETURN, "return"}, {SDLK_a, "a"},         {SDLK_KP_ENTER, "return"}};
    for (const Case& c : cases) {
        SDL_Event ev{};
        ev.type = SDL_KEYDOWN;
        ev.key.keysym.sym = c.code;
        input->HandleSdlEvent(ev);
        engine.Frame(1.0f / 60);
        EXPECT_TRUE(input->GetKeyDown(c.name)) << c.name;
        EXPECT_TRUE(keys::IsKnown(c.name)) << c.name;
        ev.type = SDL_KEYUP;
        // Released before the next case, as the back key shares the name "escape" with the case
        // before it and must count as a new press.
        input->HandleSdlEvent(ev);
    }
    EXPECT_FALSE(keys::IsKnown("dwon"));
    EXPECT_FALSE(keys::IsKnown("gamepad_z"));
    // Names are matched with their case, so "Left" is not "left".
    EXPECT_FALSE(keys::IsKnown("Left"));
}

TEST_F(AxisFixture, BindingsFileRebindsWhatItNamesAndRejectsUnknownKeys) {
    std::string path = ::testing::TempDir() + "/bindings.json";
    // Names only the positive side of one axis; the negative side must keep its default keys.
    std::ofstream(path) << R"({"buttons": {"Jump": ["x"]}, "axes": {"Horizontal": {"positive": ["l"]}}})";
    std::string error;
    ASSERT_TRUE(input->LoadBindings(path, error)) << error;
    Key("x", true);
    Key("l", true);
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(input->GetButtonDown("Jump"));
    EXPECT_FLOAT_EQ(input->GetAxis("Horizontal"), 1);
    Key("right", true);
    Key("space", true);
    engine.Frame(1.0f / 60);
    // Space no longer makes Jump go down, and "x", still held from the frame before, gives no
    // second edge.
    EXPECT_FALSE(input->GetButtonDown("Jump"));
    EXPECT_EQ(input->bindings().axes.at("Horizontal").negative,
              (std::vector<std::string>{"left", "a", "gamepad_dpleft"}));

    std::ofstream(path) << R"({"buttons": {"Jump": ["spcae"]}})";
    EXPECT_FALSE(input->LoadBindings(path, error));
    // The message names the place in the file as well as the misspelt key, and the bindings loaded
    // before stay in force.
    EXPECT_NE(error.find("buttons.Jump: unknown key \"spcae\""), std::string::npos) << error;
    EXPECT_EQ(input->bindings().buttons.at("Jump"), std::vector<std::string>{"x"});  // unchanged
}

TEST_F(AxisFixture, VibrateWritesATraceLine) {
    std::string path = ::testing::TempDir() + "/vibrate_trace.jsonl";
    Trace trace;
    ASSERT_TRUE(trace.Open(path));
    Trace::SetCurrent(&trace);
    input->Vibrate(250);
    // The current trace is a plain pointer to a local object, so it is cleared before that object
    // goes away.
    Trace::SetCurrent(nullptr);
    // Closed before reading, so that the line has reached the file.
    trace.Close();
    std::ifstream f(path);
    std::string line;
    std::getline(f, line);
    EXPECT_NE(line.find(R"("kind":"vibrate","ms":250,"gamepads":0)"), std::string::npos) << line;
}

}  // namespace
