#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.hpp"
#include "engine/input/InputBindings.hpp"
#include "engine/input/InputDevice.hpp"
#include "engine/input/InputRecorder.hpp"
#include "engine/input/InputScript.hpp"

// SDL's event and controller types, named here without SDL's headers.
union SDL_Event;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

namespace pk {

class Engine;

// Keys, named buttons, axes, pointers and gamepads for one run. Window events (through
// HandleSdlEvent) and scripted input files arrive as InputEvents and are applied together at
// the start of each frame, so "down this frame" means the same thing for both. Add this
// system before the UI system: the UI reads the pointer events of the frame in its BeginFrame.
//
// A press is never lost: a key, pad button or on-screen button pressed and released within one
// frame (a tap on a touch screen, a slow frame) reads held and down in that frame, and up in
// the next, as if the release had come a frame later.
class Input : public EngineSystem {
public:
    Input();
    ~Input() override;
    const char* Name() const override { return "Input"; }
    void BeginFrame(Engine& engine) override;

    // The running engine's input, or an idle one that reads nothing (a run without input).
    static Input& Get();

    // Keys by name ("left", "space", "escape", "return", "a", "gamepad_a"...).
    bool GetKey(std::string_view key) const;
    bool GetKeyDown(std::string_view key) const;
    bool GetKeyUp(std::string_view key) const;
    // The keys and pad buttons pressed this frame, in name order (a settings page waiting for
    // the key to bind).
    std::vector<std::string> KeysDownThisFrame() const;
    // Named buttons ("Jump", "Submit", "Cancel"): any bound key, or the on-screen button.
    bool GetButton(std::string_view button) const;
    bool GetButtonDown(std::string_view button) const;
    bool GetButtonUp(std::string_view button) const;
    // -1..1: of the keys, the gamepad stick, the on-screen joystick and scripted values, the
    // one furthest from 0. There is no smoothing, so the raw value is the same.
    float GetAxis(std::string_view axis) const;
    float GetAxisRaw(std::string_view axis) const { return GetAxis(axis); }

    // The engine frame whose events are applied (systems that read them check it).
    long frame() const { return frame_; }
    // Pointer (mouse, touch, scripted) events of this frame in canvas pixels, in order.
    const std::vector<InputEvent>& pointerEvents() const { return pointerEvents_; }
    Vec2 pointerPosition() const { return pointerPos_; }
    // Scripted clicks by UI object path that arrived this frame; the UI takes them.
    std::vector<std::string> TakeClicks();

    // The on-screen controls feed these; they take effect at once, except the release of a
    // button pressed in this same frame, which waits for the next (see above).
    void SetVirtualAxis(const std::string& axis, float value);
    void SetVirtualButton(const std::string& button, bool held);

    // Live input: queued, applied at the next BeginFrame.
    void Queue(InputEvent e);
    void HandleSdlEvent(const SDL_Event& e);
    // Maps window pixels to canvas pixels (the renderer's letterbox). Identity by default.
    void SetWindowToCanvas(std::function<Vec2(Vec2)> map) { windowToCanvas_ = std::move(map); }
    // Lets go of every keyboard key and pointer (focus lost, app sent to the background).
    void ReleaseAll();

    // The device the player used last: a key press means the keyboard, a pad button or a
    // pushed stick the pad, a finger (pointer id above 0) touch; the mouse changes nothing.
    // SetDevice gives the one to assume before any input (touch on a phone).
    InputDevice device() const { return device_; }
    void SetDevice(InputDevice d) { device_ = d; }

    // Whether the game is in front (a Focus event: the window lost or got the focus, the app
    // went to the background or came back). Both edges of one frame are kept: an app that was
    // away for a while delivers the loss and the return in the same frame.
    bool focused() const { return focused_; }
    bool focusLostThisFrame() const { return focusLost_; }
    bool focusGainedThisFrame() const { return focusGained_; }
    // Called as each focus change is applied (the app silences the audio here).
    void SetFocusListener(std::function<void(bool focused)> listener) { focusListener_ = std::move(listener); }

    // Scripted input, delivered when the unscaled time since start reaches each line's t.
    bool LoadScript(const std::string& path, std::string& error);
    // Refuses (false, the errors joined by newlines) a script with bad lines or unknown axes;
    // load the bindings first if they add axes.
    bool SetScript(InputScript script, std::string& error);
    bool scriptFinished() const { return scriptPos_ >= script_.events.size(); }

    // Records live input to a file in the scripted-input format.
    bool StartRecording(const std::string& path, std::string& error);
    void StopRecording() { recorder_.Close(); }

    // Gamepads through SDL's game-controller API; plugging in while running works through
    // the device events HandleSdlEvent receives. Needs SDL_INIT_GAMECONTROLLER.
    void OpenConnectedGamepads();
    int gamepadCount() const { return static_cast<int>(pads_.size()); }
    // Vibrates the device (the run's Vibrator: a phone's motor), rumbles every gamepad that
    // can and writes a "vibrate" trace line.
    void Vibrate(int durationMs);

    const InputBindings& bindings() const { return bindings_; }
    void SetBindings(InputBindings b) { bindings_ = std::move(b); }
    bool LoadBindings(const std::string& path, std::string& error);

private:
    struct KeyState {
        int count = 0;     // sources holding it (two gamepads may hold "gamepad_a")
        int deferred = 0;  // of those, releases of this frame's taps, applied next frame
        bool down = false, up = false;
        int holding() const { return count - deferred; }
        // A release: a press of this same frame is kept held until the next one.
        void Release();
        // At the start of a frame: the edges end and the taps' releases take effect.
        void NextFrame();
    };
    struct PadState {
        SDL_GameController* controller = nullptr;
        std::set<std::string> held;
        std::map<std::string, float> axes;
    };
    void Apply(const InputEvent& e, bool live);
    void RecordPadAxes(double t);
    float PadAxis(const AxisBinding& b) const;
    const KeyState* FindKey(std::string_view key) const;
    void WarnOnce(const std::string& what) const;
    Vec2 ToCanvas(Vec2 window) const { return windowToCanvas_ ? windowToCanvas_(window) : window; }
    int FingerSlot(int64_t finger, bool release);

    InputBindings bindings_;
    std::unordered_map<std::string, KeyState> keys_;
    std::unordered_map<std::string, KeyState> virtualButtons_;
    std::unordered_map<std::string, float> virtualAxes_;
    std::unordered_map<std::string, float> scriptedAxes_;
    std::map<int, PadState> pads_;  // by SDL joystick instance id
    std::map<std::string, float> recordedPadAxes_;
    std::vector<InputEvent> live_;
    std::vector<InputEvent> pointerEvents_;
    std::vector<std::string> clicks_;
    std::map<int64_t, int> fingers_;  // SDL finger id -> pointer id (mouse is 0)
    std::set<int> pointersHeld_;
    Vec2 pointerPos_;
    std::function<Vec2(Vec2)> windowToCanvas_;
    InputScript script_;
    size_t scriptPos_ = 0;
    long frame_ = -1;
    InputDevice device_ = InputDevice::Keyboard;
    bool focused_ = true, focusLost_ = false, focusGained_ = false;
    std::function<void(bool)> focusListener_;
    InputRecorder recorder_;
    mutable std::set<std::string> warned_;
};

}  // namespace pk
