#include "app/Systems.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace pk::app {

bool AddSystems(Engine&, SystemsConfig&, std::string&) { return true; }

void RemoveSystems(Engine&, SystemsConfig&) {}

void BeforeFrame(Engine&, SystemsConfig&) {}

void AfterFrame(Engine&, SystemsConfig&) {}

void RunWindowLoop(Engine& engine, SystemsConfig&) {
    Log::Error("window mode is not available in this build yet; use --headless");
    engine.Quit();
}

}  // namespace pk::app
