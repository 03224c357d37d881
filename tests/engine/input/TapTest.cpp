/*
 * Checks that a press and release falling within one frame still reach the game, whichever source
 * they come from. InputRun puts an Input and a DuringFrame system into an engine; its Play method
 * feeds a list of presses and releases per frame through one source, steps the engine and collects
 * a Reading of "Jump" after each frame. The first test runs one table of cases through the four
 * sources and expects identical readings. The second bypasses Play and mixes two gamepads in one
 * frame.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"

using namespace pk;

namespace {

// Runs a callback inside the frame, after the input system, as the UI does when a finger
// lands on an on-screen button.
class DuringFrame : public EngineSystem {
public:
    std::function<void()> run;
    const char* Name() const override { return "DuringFrame"; }
    void BeginFrame(Engine&) override {
        if (run) run();
        // Cleared after the call so that a callback serves one frame only and is not replayed in
        // the next.
        run = nullptr;
    }
};

enum class Source { Key, Pad, Virtual, Script };
const char* SourceName(Source s) {
    switch (s) {
        case Source::Key:
            return "key";
        case Source::Pad:
            return "gamepad button";
        case Source::Virtual:
            return "on-screen button";
        case Source::Script:
            return "scripted key";
    }
    // Reached only by a value outside the enumerators; it gives the function a result on that path
    // too.
    return "?";
}

// What Jump reads after each of three frames: held, down, up.
struct Reading {
    bool held, down, up;
    bool operator==(const Reading&) const = default;
};
// Each flag keeps its place, so a reading that is held and released but not pressed prints as
// "held - up".
std::string ToString(const Reading& r) {
    return std::string(r.held ? "held " : "- ") + (r.down ? "down " : "- ") + (r.up ? "up" : "-");
}

struct InputRun {
    Engine engine{"."};
    Input* input = nullptr;
    DuringFrame* during = nullptr;
    InputRun() {
        auto in = std::make_unique<Input>();
        input = in.get();
        engine.AddSystem(std::move(in));
        // Added after Input, since the callback is meant to act once Input has already begun the
        // frame.
        auto d = std::make_unique<DuringFrame>();
        during = d.get();
        engine.AddSystem(std::move(d));
    }
    // Builds the SDL event by hand and passes it straight to Input, so no controller has to be
    // connected. The event is zeroed first, leaving the fields not set here at 0.
    void Pad(bool down) {
        SDL_Event ev{};
        ev.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        ev.cbutton.which = 0;
        ev.cbutton.button = SDL_CONTROLLER_BUTTON_A;
        input->HandleSdlEvent(ev);
    }
    // Plays the presses (true) and releases (false) given for each frame through one source.
    std::vector<Reading> Play(Source source, const std::vector<std::vector<bool>>& frames) {
        if (source == Source::Script) {
            // The spacing works for short runs only: frame 2 runs at 0.05 s and its line is at
            // 0.04 s, after frame 1 at 0.033 s. It holds up to n = 5, where both are 0.1 s; at n =
            // 6 the line, at 0.12 s, would miss its frame at 0.117 s. Actions of one frame share a
            // time, so their order in the text is what keeps them in sequence.
            std::string text;
            // Frame n (from 0) runs at (n + 1) / 60 s: a line at n / 50 s is due in frame n.
            for (size_t f = 0; f < frames.size(); ++f)
                for (bool press : frames[f])
                    text += "{\"t\":" + std::to_string(f * 0.02) + ",\"" + (press ? "down" : "up") + "\":\"up\"}\n";
            std::string error;
            // EXPECT rather than ASSERT, because ASSERT returns without a value and this function
            // has to return one.
            EXPECT_TRUE(input->SetScript(InputScript::Parse(text, "tap.jsonl"), error)) << error;
        }
        std::vector<Reading> out;
        for (const std::vector<bool>& actions : frames) {
            for (bool press : actions) {
                // Keys and pad buttons are delivered before the frame starts, the on-screen button
                // from inside it. A script needs nothing here, as its lines were handed over
                // above.
                if (source == Source::Key)
                    input->Queue({press ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, "up", 0, {}, 0});
                if (source == Source::Pad) Pad(press);
            }
            if (source == Source::Virtual)
                during->run = [this, actions] {
                    for (bool press : actions) input->SetVirtualButton("Jump", press);
                };
            engine.Frame(1.0f / 60);
            out.push_back({input->GetButton("Jump"), input->GetButtonDown("Jump"), input->GetButtonUp("Jump")});
        }
        return out;
    }
};

TEST(InputTap, APressIsKeptUntilTheFrameAfterItWasReleasedInTheSameFrame) {
    // A release that comes in the same frame as its press is held back one frame, so a tap reads
    // as pressed, then released. In the state called again the three flags are set together: the
    // button was let go and pressed once more within the frame. The last case gets there
    // differently, as the release held back from frame 1 meets the new press in frame 2.
    const Reading none{false, false, false}, pressed{true, true, false}, held{true, false, false},
        released{false, false, true}, again{true, true, true};
    struct Case {
        const char* what;
        std::vector<std::vector<bool>> frames;  // per frame: presses (true) and releases in order
        std::vector<Reading> want;
    } cases[] = {
        {"tap in one frame", {{true, false}, {}, {}}, {pressed, released, none}},
        {"two taps in one frame", {{true, false, true, false}, {}, {}}, {pressed, released, none}},
        {"press, release next frame", {{true}, {false}, {}}, {pressed, released, none}},
        {"held over a frame", {{true}, {}, {false}}, {pressed, held, released}},
        {"held, let go and pressed again in one frame", {{true}, {false, true}, {false}}, {pressed, again, released}},
        {"tap, then pressed again in the next frame", {{true, false}, {true}, {false}}, {pressed, again, released}},
    };
    for (Source source : {Source::Key, Source::Pad, Source::Virtual, Source::Script}) {
        for (const Case& c : cases) {
            // A new engine for each case, so that a button or a held-back release cannot leak into
            // the next one.
            InputRun run;
            std::vector<Reading> got = run.Play(source, c.frames);
            for (size_t f = 0; f < c.want.size(); ++f)
                EXPECT_EQ(got[f], c.want[f]) << SourceName(source) << ", " << c.what << ", frame " << f + 1 << ": got "
                                             << ToString(got[f]) << ", want " << ToString(c.want[f]);
        }
    }
}

TEST(InputTap, AGamepadTapDoesNotReleaseTheButtonAnotherGamepadPressedInTheSameFrame) {
    InputRun run;
    SDL_Event ev{};
    ev.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    // The order matters: pad 1 is holding the button before pad 2 taps it, and pad 2's release is
    // the one that has to be held back.
    const std::pair<Uint32, int> events[] = {
        {SDL_CONTROLLERBUTTONDOWN, 1}, {SDL_CONTROLLERBUTTONDOWN, 2}, {SDL_CONTROLLERBUTTONUP, 2}};
    for (auto [type, pad] : events) {
        ev.type = type;
        ev.cbutton.which = pad;
        run.input->HandleSdlEvent(ev);
    }
    // A held-back release would show up a frame late, so looking at the first frame alone would
    // not catch it. Pad 1 never lets go, so the key stays held with no up edge.
    for (int f = 0; f < 3; ++f) {
        run.engine.Frame(1.0f / 60);
        EXPECT_TRUE(run.input->GetKey("gamepad_a")) << "frame " << f + 1;
        EXPECT_FALSE(run.input->GetKeyUp("gamepad_a")) << "frame " << f + 1;
    }
}

}  // namespace
