#include "app/Systems.hpp"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/AudioEngineSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Trace.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/HeadlessBackend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SdlWindowBackend.hpp"
#include "engine/render/art/ArtLibrary.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/Localization.hpp"
#include "engine/ui/UISystem.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace pk::app {

namespace {

bool AddRender(Engine& engine, SystemsConfig& cfg, std::string& error) {
    std::unique_ptr<RenderBackend> backend;
    if (cfg.headless) {
        backend = std::make_unique<HeadlessBackend>();
    } else {
        WindowSettings ws;
        ws.title = "Pebble Knight";
        ws.fullscreen = cfg.options && cfg.options->fullscreen;
        try {
            backend = std::make_unique<SdlWindowBackend>(ws);
        } catch (const std::exception& e) {
            error = std::string("cannot open the game window: ") + e.what();
            return false;
        }
    }
    auto render = std::make_unique<RenderSystem>(std::move(backend));
    try {
        // A content folder without art (a test fixture) draws plain shapes.
        if (std::filesystem::is_directory(engine.ContentPath("art"))) {
            ArtLibrary art = ArtLibrary::LoadFolder(engine.ContentPath("art"));
            render->LoadArt(art);
        }
    } catch (const std::exception& e) {
        error = std::string("art recipes: ") + e.what();
        return false;
    }
    engine.AddSystem(std::move(render));
    return true;
}

void AddAudio(Engine& engine, SystemsConfig& cfg) {
    AudioOutput out = cfg.headless ? AudioOutput::Silent : AudioOutput::Device;
    auto audio = std::make_unique<AudioSystem>(CreateAudioBackend(out));
    if (std::filesystem::is_directory(engine.ContentPath("audio"))) {
        AudioLoadReport report = audio->LoadRecipes(engine.contentDir());
        (void)report;  // bad recipes were logged; the good ones play
    }
    audio->SetReportHook([](std::string_view kind, std::string_view name) {
        Trace::Current().Emit(kind, {{"name", std::string(name)}});
    });
    engine.AddSystem(std::make_unique<AudioEngineSystem>(std::move(audio)));
}

}  // namespace

bool AddSystems(Engine& engine, SystemsConfig& cfg, std::string& error) {
    ConfigureAudioHints(cfg.headless ? AudioOutput::Silent : AudioOutput::Device);
    if (cfg.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    } else if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    auto input = std::make_unique<Input>();
    if (cfg.options && !cfg.options->inputFile.empty() && !cfg.validating) {
        std::string err;
        if (!input->LoadScript(cfg.options->inputFile, err)) {
            error = err;
            return false;
        }
    }
    if (cfg.options && cfg.options->record && !cfg.headless) {
        std::string err;
        if (!input->StartRecording(cfg.options->recordPath, err)) {
            error = err;
            return false;
        }
    }
    engine.AddSystem(std::move(input));
    engine.AddSystem(std::make_unique<UISystem>(engine));
    try {
        PhysicsWorld::Install(engine);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    engine.AddSystem(std::make_unique<TweenSystem>(cfg.options ? cfg.options->seed : 1));
    if (!cfg.validating) AddAudio(engine, cfg);
    if (!cfg.validating && !AddRender(engine, cfg, error)) return false;
    if (auto* render = engine.GetSystem<RenderSystem>()) {
        engine.GetSystem<Input>()->SetWindowToCanvas([render](Vec2 p) { return render->WindowToCanvas(p.x, p.y).pos; });
        auto* ui = engine.GetSystem<UISystem>();
        ui->SetSpriteSizeLookup([render](const std::string& n) { return render->SpriteSize(n); });
        render->AddDrawSource([ui](DrawList& l) { ui->Submit(l); });
    }
    // Headless runs keep one language so their traces do not depend on the machine.
    if (cfg.headless)
        Localization::SetLanguage("en");
    else
        Localization::UseSystemLanguage();
    return true;
}

void RemoveSystems(Engine&, SystemsConfig& cfg) {
    if (!cfg.headless) SDL_Quit();
}

void BeforeFrame(Engine&, SystemsConfig&) {}

void AfterFrame(Engine& engine, SystemsConfig& cfg) {
    const Options* o = cfg.options;
    if (!o || o->screenshotPath.empty() || cfg.screenshotTaken) return;
    if (engine.clock().unscaledTime + 1e-9 < o->screenshotAt) return;
    cfg.screenshotTaken = true;
    std::string err;
    auto* render = engine.GetSystem<RenderSystem>();
    if (!render || !render->SaveScreenshot(o->screenshotPath, &err)) Log::Error("screenshot failed: " + err);
    else Log::Info("screenshot written to " + o->screenshotPath);
}

void RunWindowLoop(Engine& engine, SystemsConfig& cfg) {
    auto* render = engine.GetSystem<RenderSystem>();
    auto* input = engine.GetSystem<Input>();
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const auto frame = std::chrono::microseconds(16667);
    bool paused = false;
    const bool recording = cfg.options && cfg.options->record;
    while (!engine.quitRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) engine.Quit();
            if (e.type == SDL_APP_WILLENTERBACKGROUND) {
                // Nothing unsaved remains: every write already went to the store.
                paused = true;
                if (auto* a = AudioEngineSystem::Current()) a->PauseAll();
            }
            if (e.type == SDL_APP_DIDENTERFOREGROUND) {
                paused = false;
                if (auto* a = AudioEngineSystem::Current()) a->ResumeAll();
                last = Clock::now();
            }
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && render) render->ToggleFullscreen();
            if (render) render->HandleEvent(e);
            if (input) input->HandleSdlEvent(e);
        }
        if (paused) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        // A recording session steps exactly like a headless run (1/60 s a frame), so the
        // file it writes plays back the same way headless even when a frame ran late.
        if (recording) dt = 1.0f / 60.0f;
        engine.Frame(std::min(dt, 0.1f));
        if (render) render->Present();
        if (!render || !render->vsync()) {
            auto spent = Clock::now() - now;
            if (spent < frame) std::this_thread::sleep_for(frame - spent);
        }
    }
}

}  // namespace pk::app
