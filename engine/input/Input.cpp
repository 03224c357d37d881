/*
 * Turns queued live events and timed script events into per-frame state that game code polls.
 * Queue collects live events, and BeginFrame ends the last frame's edges, applies the live events
 * through Apply, records them while a recorder is open, then applies the script events that are
 * due. On-screen controls bypass the queue and write virtualButtons_ and virtualAxes_ directly.
 * The button and axis getters merge these with the bound keys, the pads' sticks and scripted axis
 * values.
 */
#include "engine/input/Input.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Trace.hpp"
#include "engine/run/RunContext.hpp"

namespace pk {

namespace {
// An event set for 0.3 still arrives in a frame whose summed time reads 0.2999999, not one frame
// later.
constexpr double kDueSlack = 1e-6;  // frame times are sums of floats
}

Input::Input() : bindings_(InputBindings::Defaults()) {}

// Only the last hold of a key pressed this frame is deferred. If two pads press the same button
// and both let go within the frame, the first release takes count from 2 to 1, and the second sets
// deferred to 1, so holding() is 0 while count still reads 1.
void Input::KeyState::Release() {
    if (down && holding() == 1)
        ++deferred;
    else if (--count == 0)
        up = true;
}

// Must run before the new frame's events, or it would wipe their edges. After a tap, count 1 less
// deferred 1 gives 0 and an up edge. If the key was pressed again after the tap, count is 2, one
// hold remains and there is no up edge.
void Input::KeyState::NextFrame() {
    down = up = false;
    if (deferred == 0) return;
    count -= deferred;
    deferred = 0;
    if (count == 0) up = true;
}

Input::~Input() {
    // After SDL_Quit the controllers are already closed and their handles gone.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (auto& [id, pad] : pads_)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
}

Input& Input::Get() {
    // The fallback lets callers use the result without a null check when there is no engine, or
    // the engine has no Input system.
    static Input idle;
    if (Engine::HasCurrent())
        if (Input* in = Engine::Current().GetSystem<Input>()) return *in;
    return idle;
}

void Input::BeginFrame(Engine& engine) {
    for (auto& [name, k] : keys_) k.NextFrame();
    for (auto& [name, k] : virtualButtons_) k.NextFrame();
    pointerEvents_.clear();
    focusLost_ = focusGained_ = false;
    // This frame's clicks are added further down, so any found here were left untaken since the
    // last frame.
    if (!clicks_.empty()) {
        for (auto& c : clicks_) Log::Warning("scripted click \"" + c + "\" dropped: no UI system took it");
        clicks_.clear();
    }
    const double now = engine.clock().unscaledTime;
    frame_ = engine.clock().frameCount;

    std::vector<InputEvent> live;
    // Emptied before the loop because a focus listener called from Apply may queue events; those
    // wait for the next frame instead of growing the list being walked.
    live.swap(live_);
    for (auto& e : live) {
        Apply(e, true);
        if (recorder_.IsOpen()) {
            bool idleMove = e.kind == InputEvent::Kind::PointerMove && !pointersHeld_.count(e.pointer);
            if (!idleMove) recorder_.Write(now, e);
        }
    }
    if (recorder_.IsOpen()) RecordPadAxes(now);

    // Stops at the first event that is not yet due, so the script has to be in time order. These
    // events are not recorded.
    while (scriptPos_ < script_.events.size() && script_.events[scriptPos_].t <= now + kDueSlack)
        Apply(script_.events[scriptPos_++].event, false);
}

void Input::Apply(const InputEvent& e, bool live) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::KeyDown: {
            KeyState& k = keys_[e.name];
            // Only the first source to hold the key makes the down edge; a second pad pressing the
            // same button just raises count.
            if (k.count++ == 0) k.down = true;
            device_ = e.name.starts_with("gamepad_") ? InputDevice::Gamepad : InputDevice::Keyboard;
            // Kept per pad so that PadRemoved can give back just this pad's presses. Scripted
            // presses belong to no pad.
            if (live && e.name.starts_with("gamepad_")) pads_[e.pointer].held.insert(e.name);
            break;
        }
        case K::KeyUp: {
            auto it = keys_.find(e.name);
            // A release without a press (held before the window had focus) changes nothing.
            if (it == keys_.end() || it->second.holding() == 0) break;
            it->second.Release();
            if (live && e.name.starts_with("gamepad_")) pads_[e.pointer].held.erase(e.name);
            break;
        }
        case K::Axis:
            if (!bindings_.axes.count(e.name)) WarnOnce("scripted value for unknown axis \"" + e.name + "\"");
            // The value holds until another event for this axis replaces it, so a script has to
            // send 0 to let go.
            scriptedAxes_[e.name] = std::clamp(e.value, -1.0f, 1.0f);
            break;
        case K::PointerDown:
            if (e.pointer > 0) device_ = InputDevice::Touch;
            pointersHeld_.insert(e.pointer);
            pointerPos_ = e.pos;
            pointerEvents_.push_back(e);
            break;
        case K::PointerUp:
            pointersHeld_.erase(e.pointer);
            pointerPos_ = e.pos;
            pointerEvents_.push_back(e);
            break;
        case K::PointerMove:
        case K::Wheel:
            pointerPos_ = e.pos;
            pointerEvents_.push_back(e);
            break;
        case K::Click:
            clicks_.push_back(e.name);
            break;
        case K::PadAxis:
            pads_[e.pointer].axes[e.name] = e.value;
            // A stick resting a little off centre must not take over as the device in use.
            if (std::fabs(e.value) > 0.5f) device_ = InputDevice::Gamepad;
            break;
        case K::Focus: {
            const bool now = e.value > 0.5f;
            if (now == focused_) break;
            // Set before the listener runs, so focused() already gives the new state inside it.
            focused_ = now;
            (now ? focusGained_ : focusLost_) = true;
            if (focusListener_) focusListener_(now);
            break;
        }
        case K::PadRemoved: {
            auto it = pads_.find(e.pointer);
            if (it == pads_.end()) break;
            // Gives back this pad's share of each count; a button that another pad also holds
            // stays held.
            for (const std::string& b : it->second.held) {
                KeyState& k = keys_[b];
                if (k.holding() > 0) k.Release();
            }
            if (it->second.controller) SDL_GameControllerClose(it->second.controller);
            pads_.erase(it);
            break;
        }
    }
}

void Input::RecordPadAxes(double t) {
    for (auto& [name, binding] : bindings_.axes) {
        if (binding.gamepadAxis.empty()) continue;
        float v = PadAxis(binding);
        float& last = recordedPadAxes_[name];
        // Small changes are skipped, but a return to 0 is written however small the step. With
        // 0.008 last recorded, skipping the 0 would leave the axis at 0.008 on playback.
        if (std::fabs(v - last) < 0.01f && !(v == 0 && last != 0)) continue;
        last = v;
        recorder_.Write(t, InputEvent{InputEvent::Kind::Axis, name, v, {}, 0});
    }
}

std::vector<std::string> Input::TakeClicks() {
    std::vector<std::string> out;
    out.swap(clicks_);
    return out;
}

const Input::KeyState* Input::FindKey(std::string_view key) const {
    auto it = keys_.find(std::string(key));
    return it == keys_.end() ? nullptr : &it->second;
}

std::vector<std::string> Input::KeysDownThisFrame() const {
    std::vector<std::string> out;
    for (const auto& [name, k] : keys_)
        if (k.down) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

bool Input::GetKey(std::string_view key) const {
    const KeyState* k = FindKey(key);
    // Tests count rather than holding(), so a key tapped within this frame still reads held.
    return k && k->count > 0;
}
bool Input::GetKeyDown(std::string_view key) const {
    const KeyState* k = FindKey(key);
    return k && k->down;
}
bool Input::GetKeyUp(std::string_view key) const {
    const KeyState* k = FindKey(key);
    return k && k->up;
}

bool Input::GetButton(std::string_view button) const {
    std::string name(button);
    auto v = virtualButtons_.find(name);
    bool known = v != virtualButtons_.end();
    if (known && v->second.count > 0) return true;
    auto b = bindings_.buttons.find(name);
    if (b == bindings_.buttons.end()) {
        if (!known) WarnOnce("unknown button \"" + name + "\"");
        return false;
    }
    return std::any_of(b->second.begin(), b->second.end(), [&](const std::string& k) { return GetKey(k); });
}

// Judged key by key: with "space" already held, pressing "gamepad_a" gives "Jump" another down
// edge.
bool Input::GetButtonDown(std::string_view button) const {
    std::string name(button);
    auto v = virtualButtons_.find(name);
    if (v != virtualButtons_.end() && v->second.down) return true;
    auto b = bindings_.buttons.find(name);
    if (b == bindings_.buttons.end()) {
        if (v == virtualButtons_.end()) WarnOnce("unknown button \"" + name + "\"");
        return false;
    }
    return std::any_of(b->second.begin(), b->second.end(), [&](const std::string& k) { return GetKeyDown(k); });
}

bool Input::GetButtonUp(std::string_view button) const {
    std::string name(button);
    auto v = virtualButtons_.find(name);
    if (v != virtualButtons_.end() && v->second.up) return true;
    auto b = bindings_.buttons.find(name);
    if (b == bindings_.buttons.end()) return false;
    return std::any_of(b->second.begin(), b->second.end(), [&](const std::string& k) { return GetKeyUp(k); });
}

// With a dead zone of 0.2, a raw 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5. The dead zone must stay
// below 1 or the division fails. Of several pads, the one pushed furthest wins.
float Input::PadAxis(const AxisBinding& b) const {
    if (b.gamepadAxis.empty()) return 0;
    float best = 0;
    for (auto& [id, pad] : pads_) {
        auto it = pad.axes.find(b.gamepadAxis);
        if (it == pad.axes.end()) continue;
        float v = std::clamp(it->second, -1.0f, 1.0f);
        float mag = std::fabs(v);
        // Rescaled past the dead zone so a stick pushed just beyond it reads small, not 0.2.
        v = mag <= b.deadZone ? 0.0f : std::copysign((mag - b.deadZone) / (1 - b.deadZone), v);
        if (b.invert) v = -v;
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

float Input::GetAxis(std::string_view axis) const {
    std::string name(axis);
    auto b = bindings_.axes.find(name);
    float best = 0;
    auto consider = [&](float v) {
        // Strictly greater, so on a tie the earlier source wins, in the order keys, stick,
        // on-screen, scripted: a held left key beats an on-screen +1.
        if (std::fabs(v) > std::fabs(best)) best = v;
    };
    if (b != bindings_.axes.end()) {
        auto held = [&](const std::vector<std::string>& ks) {
            return std::any_of(ks.begin(), ks.end(), [&](const std::string& k) { return GetKey(k); });
        };
        consider((held(b->second.positive) ? 1.0f : 0.0f) - (held(b->second.negative) ? 1.0f : 0.0f));
        consider(PadAxis(b->second));
    }
    auto v = virtualAxes_.find(name);
    if (v != virtualAxes_.end()) consider(v->second);
    auto s = scriptedAxes_.find(name);
    if (s != scriptedAxes_.end()) consider(s->second);
    if (b == bindings_.axes.end() && v == virtualAxes_.end() && s == scriptedAxes_.end())
        WarnOnce("unknown axis \"" + name + "\"");
    return std::clamp(best, -1.0f, 1.0f);
}

void Input::SetVirtualAxis(const std::string& axis, float value) {
    virtualAxes_[axis] = std::clamp(value, -1.0f, 1.0f);
}

void Input::SetVirtualButton(const std::string& button, bool held) {
    KeyState& k = virtualButtons_[button];
    // Repeating the current state changes nothing, so a control may call this each frame without
    // making new edges.
    if (held == (k.holding() > 0)) return;
    if (!held) {
        k.Release();
    } else if (k.deferred > 0) {
        k.deferred = 0;  // pressed again in the frame it was tapped: still held, no new edge
    } else {
        k.count = 1;
        k.down = true;
    }
}

void Input::Queue(InputEvent e) { live_.push_back(std::move(e)); }

void Input::ReleaseAll() {
    // Pad buttons keep their holds. One KeyUp is queued per hold; if a real release is already
    // waiting, Apply ignores the surplus one.
    for (auto& [name, k] : keys_)
        if (k.holding() > 0 && !name.starts_with("gamepad_"))
            for (int i = 0; i < k.holding(); ++i) Queue({InputEvent::Kind::KeyUp, name, 0, {}, 0});
    for (int id : pointersHeld_) Queue({InputEvent::Kind::PointerUp, "", 0, pointerPos_, id});
}

bool Input::LoadScript(const std::string& path, std::string& error) {
    return SetScript(InputScript::Load(path), error);
}

bool Input::SetScript(InputScript script, std::string& error) {
    for (auto& ev : script.events)
        if (ev.event.kind == InputEvent::Kind::Axis && !bindings_.axes.count(ev.event.name))
            script.errors.push_back(script.name + ":" + std::to_string(ev.line) + ": unknown axis \"" + ev.event.name +
                                    "\"");
    if (!script.ok()) {
        error.clear();
        for (auto& e : script.errors) error += (error.empty() ? "" : "\n") + e;
        return false;
    }
    // Reached only once the script is accepted, so a refused one leaves the current script
    // running. Events whose time has already passed all arrive at the next BeginFrame.
    script_ = std::move(script);
    scriptPos_ = 0;
    return true;
}

bool Input::StartRecording(const std::string& path, std::string& error) {
    // Forgets the last file's values, so a stick already pushed is written in the new file's first
    // frame.
    recordedPadAxes_.clear();
    return recorder_.Open(path, error);
}

bool Input::LoadBindings(const std::string& path, std::string& error) { return bindings_.LoadFile(path, error); }

void Input::Vibrate(int durationMs) {
    durationMs = std::max(durationMs, 0);
    // The device's own motor (a phone's), then every pad that rumbles.
    if (RunContext* run = RunContext::Current()) run->devices().vibrator->Vibrate(durationMs);
    int rumbled = 0;
    for (auto& [id, pad] : pads_)
        if (pad.controller &&
            SDL_GameControllerRumble(pad.controller, 0xC000, 0xC000, static_cast<Uint32>(durationMs)) == 0)
            ++rumbled;
    Trace::Current().Emit("vibrate", {{"ms", durationMs}, {"gamepads", rumbled}});
}

void Input::WarnOnce(const std::string& what) const {
    // Getters may ask for the same unknown name each frame; insert reports true just the first
    // time.
    if (warned_.insert(what).second) Log::Warning("input: " + what);
}

}  // namespace pk
