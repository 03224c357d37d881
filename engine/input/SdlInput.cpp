// Window events into InputEvents: keyboard, mouse, touch and game controllers.
#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/KeyNames.hpp"

namespace pk {

namespace {
// Translates SDL events into InputEvents and queues them, so live input takes the same form as
// scripted input. HandleSdlEvent is the entry point; positions go through ToCanvas first, and
// names SDL cannot supply are dropped. The mouse is pointer 0, fingers get small ids from
// FingerSlot, and gamepad events carry SDL's instance id, which is also the key of pads_.
// OpenConnectedGamepads feeds made-up "added" events through the same path.
float AxisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }
}  // namespace

// Maps SDL's finger id to a small pointer id that stays the same while the finger is down. On
// release the entry is erased but its id is still returned, so the PointerUp matches its
// PointerDown.
int Input::FingerSlot(int64_t finger, bool release) {
    auto it = fingers_.find(finger);
    int id;
    if (it != fingers_.end()) {
        id = it->second;
    } else {
        // The lowest free id above the mouse's 0, so recordings stay readable.
        id = 1;
        // The map is not ordered by slot, so the scan repeats until a whole pass finds no clash.
        // With slots met in the order 2, 1: the first pass moves id from 1 to 2, the second to 3,
        // and the third changes nothing.
        for (bool taken = true; taken;) {
            taken = false;
            for (auto& [f, slot] : fingers_)
                if (slot == id) {
                    taken = true;
                    ++id;
                }
        }
        fingers_[finger] = id;
    }
    if (release) fingers_.erase(finger);
    return id;
}

void Input::HandleSdlEvent(const SDL_Event& ev) {
    using K = InputEvent::Kind;
    switch (ev.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat would otherwise look like fresh presses of a key that is already held.
            if (ev.key.repeat) return;
            std::string name = keys::FromKeycode(ev.key.keysym.sym);
            if (!name.empty()) Queue({ev.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp, name, 0, {}, 0});
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as fingers; SDL's synthetic mouse copy would double them.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return;
            Vec2 p = ToCanvas({static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)});
            Queue({ev.type == SDL_MOUSEBUTTONDOWN ? K::PointerDown : K::PointerUp, "", 0, p, 0});
            return;
        }
        case SDL_MOUSEMOTION: {
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return;
            Vec2 p = ToCanvas({static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)});
            Queue({K::PointerMove, "", 0, p, 0});
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (ev.wheel.which == SDL_TOUCH_MOUSEID) return;
            float notches = ev.wheel.preciseY;
            // A flipped wheel reports its direction reversed, so it is negated to keep positive
            // meaning away from the player.
            if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            if (notches != 0) Queue({K::Wheel, "", notches, pointerPos_, 0});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, usually 0 to 1, so its size
            // is needed to get window coordinates: 0.5 across an 800 wide window is 400.
            int w = 0, h = 0;
            if (SDL_Window* win = SDL_GetWindowFromID(ev.tfinger.windowID)) SDL_GetWindowSize(win, &w, &h);
            if (w <= 0 || h <= 0) return;
            Vec2 p = ToCanvas({ev.tfinger.x * static_cast<float>(w), ev.tfinger.y * static_cast<float>(h)});
            int id = FingerSlot(static_cast<int64_t>(ev.tfinger.fingerId), ev.type == SDL_FINGERUP);
            K kind = ev.type == SDL_FINGERDOWN ? K::PointerDown
                     : ev.type == SDL_FINGERUP ? K::PointerUp
                                               : K::PointerMove;
            Queue({kind, "", 0, p, id});
            return;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // For an added device, which is a device index; the removed, button and axis events
            // carry the instance id instead. Converting here lets later events find the same pad.
            SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(ev.cdevice.which);
            // A pad can be announced twice, by SDL and by OpenConnectedGamepads; the second time
            // it is left as it is. The count test comes first because pads_[id] would create an
            // entry.
            if (pads_.count(id) && pads_[id].controller) return;
            SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which);
            if (!c) {
                Log::Warning(std::string("input: cannot open gamepad: ") + SDL_GetError());
                return;
            }
            pads_[id].controller = c;
            const char* name = SDL_GameControllerName(c);
            Log::Info(std::string("input: gamepad connected: ") + (name ? name : "unnamed"));
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            Log::Info("input: gamepad disconnected");
            Queue({K::PadRemoved, "", 0, {}, ev.cdevice.which});
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            std::string name = keys::FromGamepadButton(static_cast<SDL_GameControllerButton>(ev.cbutton.button));
            if (!name.empty())
                Queue({ev.type == SDL_CONTROLLERBUTTONDOWN ? K::KeyDown : K::KeyUp, name, 0, {}, ev.cbutton.which});
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            std::string name = keys::FromGamepadAxis(static_cast<SDL_GameControllerAxis>(ev.caxis.axis));
            if (!name.empty()) Queue({K::PadAxis, name, AxisValue(ev.caxis.value), {}, ev.caxis.which});
            return;
        }
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys let go while another window has the focus send no key-up here, so held
                // input is released before the Focus event is queued.
                ReleaseAll();
                Queue({K::Focus, "", 0, {}, 0});
            } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                Queue({K::Focus, "", 1, {}, 0});
            }
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            ReleaseAll();
            Queue({K::Focus, "", 0, {}, 0});
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            Queue({K::Focus, "", 1, {}, 0});
            return;
        default:
            return;
    }
}

// SDL_NumJoysticks counts joysticks of every sort, and the loop index is the device index that an
// "added" event carries.
void Input::OpenConnectedGamepads() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_Event ev{};
        ev.type = SDL_CONTROLLERDEVICEADDED;
        ev.cdevice.which = i;
        HandleSdlEvent(ev);
    }
}

}  // namespace pk
