#pragma once

#include <string>

#include "app/Options.hpp"

namespace pk {
class Engine;
class DesktopPhotoPicker;
class Notifications;
}  // namespace pk

namespace pk::app {

struct SystemsConfig {
    bool headless = true;
    bool validating = false;  // build scenes only: no devices, no input files
    std::string dataDir;
    const Options* options = nullptr;
    bool screenshotTaken = false;
    DesktopPhotoPicker* photos = nullptr;    // window mode: gets the files dropped on the window
    Notifications* notifications = nullptr;  // window mode: asked for due notifications every second
};

// Adds the engine systems a run needs (physics, tweens, audio, input, UI, rendering), in the
// order their frame hooks must run. Returns false with error set when one cannot start.
bool AddSystems(Engine& engine, SystemsConfig& cfg, std::string& error);
// After the engine is gone: closes what AddSystems opened outside it (SDL).
void RemoveSystems(SystemsConfig& cfg);
// Headless frame hooks: scripted input is fed by the input system; the screenshot is taken here.
void BeforeFrame(Engine& engine, SystemsConfig& cfg);
void AfterFrame(Engine& engine, SystemsConfig& cfg);
// The window game's loop: events, frames paced by vsync or the clock, until quit.
void RunWindowLoop(Engine& engine, SystemsConfig& cfg);

}  // namespace pk::app
