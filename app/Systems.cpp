#include "app/Systems.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "app/RunObserver.hpp"
#include "engine/anim/AnimCache.hpp"
#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/AudioEngineSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Trace.hpp"
#include "engine/device/DesktopDevices.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/ArtAtlas.hpp"
#include "engine/render/HeadlessBackend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SdlWindowBackend.hpp"
#include "engine/render/art/ArtLibrary.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/Localization.hpp"
#include "engine/ui/UISystem.hpp"
#include "game/meta/LanguageSetting.hpp"

namespace pk::app {

namespace {

// The sprites, rasterised from their recipes and packed: the longest part of start-up, so it
// runs on its own threads while SDL, the audio and the window start.
using AtlasFuture = std::future<std::shared_ptr<const SpriteAtlas>>;

AtlasFuture StartArt(Engine& engine) {
    std::string folder = engine.ContentPath("art");
    // A content folder without art (a test fixture) draws plain shapes.
    if (!std::filesystem::is_directory(folder)) return {};
    return std::async(std::launch::async, [folder]() -> std::shared_ptr<const SpriteAtlas> {
        ArtLibrary art = ArtLibrary::LoadFolder(folder);
        return PackArtLibrary(art);
    });
}

// Content files every level needs, read and parsed on a thread while the art is made: the
// character rigs and the prefabs. Done before the first frame (AddSystems waits for it).
struct ContentPreload {
    std::vector<std::pair<std::string, nlohmann::json>> prefabs;
    std::jthread thread;
};

void StartContentPreload(Engine& engine, ContentPreload& out) {
    std::vector<std::string> rigs;
    std::vector<std::filesystem::path> prefabs;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(engine.ContentPath("rigs"), ec))
        if (entry.path().extension() == ".json")
            rigs.push_back(engine.ContentPath("rigs/" + entry.path().filename().string()));
    for (const auto& entry : std::filesystem::directory_iterator(engine.ContentPath("prefabs"), ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") prefabs.push_back(entry.path());
    out.thread = std::jthread([rigs = std::move(rigs), prefabs = std::move(prefabs), &out] {
        for (const std::string& file : rigs) AnimCache::PreloadRig(file);
        for (const auto& file : prefabs) {
            try {
                out.prefabs.emplace_back(file.stem().string(), ReadJsonFile(file.string()));
            } catch (const std::exception&) {
                // Left out: the scene that uses it reads it again and reports the problem.
            }
        }
    });
}

bool AddRender(Engine& engine, SystemsConfig& cfg, AtlasFuture& art, std::string& error) {
    std::unique_ptr<RenderBackend> backend;
    const Options* o = cfg.options;
    const bool sized = o && o->width > 0 && o->height > 0;
    if (cfg.headless) {
        backend =
            sized ? std::make_unique<HeadlessBackend>(false, o->width, o->height) : std::make_unique<HeadlessBackend>();
    } else {
        WindowSettings ws;
        ws.title = "Pebble Knight";
        ws.fullscreen = o && o->fullscreen;
        if (sized) {
            ws.width = o->width;
            ws.height = o->height;
        }
        try {
            backend = std::make_unique<SdlWindowBackend>(ws);
        } catch (const std::exception& e) {
            error = std::string("cannot open the game window: ") + e.what();
            return false;
        }
    }
    auto render = std::make_unique<RenderSystem>(std::move(backend));
    if (o) render->SetSafeAreaPixels(o->safeArea);
    // The first scene is built before the first frame: it sees the screen's shape already.
    render->SyncScreen(engine);
    try {
        if (art.valid()) render->SetAtlas(art.get());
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
        // Building the line costs allocations; a run without a trace file skips it.
        if (Trace::Current().IsOpen()) Trace::Current().Emit(kind, {{"name", std::string(name)}});
    });
    engine.AddSystem(std::make_unique<AudioEngineSystem>(std::move(audio)));
}

}  // namespace

bool AddSystems(Engine& engine, SystemsConfig& cfg, std::string& error) {
    AtlasFuture art = cfg.validating ? AtlasFuture{} : StartArt(engine);
    // Rigs and prefabs are parsed meanwhile too (levels need them when they load); the thread
    // is done before the first frame, so none of it runs during play.
    ContentPreload preload;
    if (!cfg.validating) StartContentPreload(engine, preload);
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
    // Away from the front (another app, a call, the window's focus gone) the game is silent.
    input->SetFocusListener([](bool focused) {
        if (AudioSystem* a = AudioEngineSystem::Current()) focused ? a->ResumeAll() : a->PauseAll();
    });
    // Until the player touches, presses or pushes something: a phone plays by touch.
#ifdef __ANDROID__
    input->SetDevice(InputDevice::Touch);
#else
    if (cfg.options && cfg.options->touch) input->SetDevice(InputDevice::Touch);
#endif
    engine.AddSystem(std::move(input));
    engine.AddSystem(std::make_unique<UISystem>(engine));
    try {
        PhysicsWorld::Install(engine);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    auto tweens = std::make_unique<TweenSystem>(cfg.options ? cfg.options->seed : 1);
    // The named camera shakes; a content folder without them (a test fixture) has none.
    if (std::string presets = engine.ContentPath("shake_presets.json"); std::filesystem::exists(presets)) {
        std::string err;
        if (!tweens->shake().LoadPresets(presets, err)) {
            error = err;
            return false;
        }
    }
    engine.AddSystem(std::move(tweens));
    if (!cfg.validating) AddAudio(engine, cfg);
    if (!cfg.validating && !AddRender(engine, cfg, art, error)) return false;
    if (preload.thread.joinable()) {
        preload.thread.join();
        engine.scenes().AdoptPrefabs(std::move(preload.prefabs));
    }
    if (auto* render = engine.GetSystem<RenderSystem>()) {
        engine.GetSystem<Input>()->SetWindowToCanvas([render](Vec2 p) { return render->WindowToCanvas(p.x, p.y).pos; });
        auto* ui = engine.GetSystem<UISystem>();
        ui->SetSpriteSizeLookup([render](const std::string& n) { return render->SpriteSize(n); });
        // A headless run without a screenshot never looks at a frame: no draw lists, and the
        // UI lays itself out at the end of each frame instead of while being drawn.
        const bool wanted = !cfg.headless || (cfg.options && !cfg.options->screenshotPath.empty());
        render->SetDrawListsWanted(wanted);
        if (wanted) {
            render->AddDrawSource([ui](DrawList& l) { ui->Submit(l); });
            ui->SetPulledByRenderer(true);
        }
    }
    // Headless runs keep one language so their traces do not depend on the machine.
    if (cfg.headless) {
        Localization::SetLanguage("en");
    } else {
        Localization::UseSystemLanguage();
        LanguageSetting::ApplyStored();  // the player's own choice in the settings wins
    }
    return true;
}

void RemoveSystems(SystemsConfig& cfg) {
    if (!cfg.headless) SDL_Quit();
}

void BeforeFrame(Engine& engine, SystemsConfig& cfg) {
    if (cfg.options && cfg.options->observer) cfg.options->observer->FrameBegin(engine);
}

void AfterFrame(Engine& engine, SystemsConfig& cfg) {
    const Options* o = cfg.options;
    if (o && o->observer) o->observer->FrameDone(engine);
    if (!o || o->screenshotPath.empty() || cfg.screenshotTaken) return;
    if (engine.clock().unscaledTime + 1e-9 < o->screenshotAt) return;
    cfg.screenshotTaken = true;
    std::string err;
    auto* render = engine.GetSystem<RenderSystem>();
    if (!render || !render->SaveScreenshot(o->screenshotPath, &err))
        Log::Error("screenshot failed: " + err);
    else
        Log::Info("screenshot written to " + o->screenshotPath);
}

void RunWindowLoop(Engine& engine, SystemsConfig& cfg) {
    auto* render = engine.GetSystem<RenderSystem>();
    auto* input = engine.GetSystem<Input>();
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const auto frame = std::chrono::microseconds(16667);
    bool paused = false;
    const bool recording = cfg.options && cfg.options->record;
    RunObserver* observer = cfg.options ? cfg.options->observer : nullptr;
    bool presented = false;
    // The desktop shows notifications only while the game runs: those due while it was
    // closed come at once, the others when their second comes.
    auto nextNotifications = Clock::now();
    while (!engine.quitRequested()) {
        if (cfg.notifications && Clock::now() >= nextNotifications) {
            cfg.notifications->DeliverDue();
            nextNotifications = Clock::now() + std::chrono::seconds(1);
        }
        if (observer) observer->FrameBegin(engine);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // Android ends an app it has sent away with APP_TERMINATING, not always with QUIT.
            if (e.type == SDL_QUIT || e.type == SDL_APP_TERMINATING) engine.Quit();
            if (e.type == SDL_APP_WILLENTERBACKGROUND) {
                // Nothing unsaved remains: every write already went to the store. No frame runs
                // until the app is back, so the sound stops now; the input's focus events (both
                // applied in the first frame back) pause the level and resume the sound then.
                paused = true;
                if (auto* a = AudioEngineSystem::Current()) a->PauseAll();
            }
            if (e.type == SDL_APP_DIDENTERFOREGROUND) {
                paused = false;
                last = Clock::now();
            }
            if (e.type == SDL_DROPFILE) {
                // The desktop's photo picker: a picture dropped on the window is the one chosen.
                if (cfg.photos) cfg.photos->OnFileDropped(e.drop.file);
                SDL_free(e.drop.file);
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
        if (observer) observer->FrameDone(engine);
        if (!presented) {
            // Start-up benchmarks wait for this line.
            presented = true;
            Log::Info("first frame presented");
        }
        if (!render || !render->vsync()) {
            auto spent = Clock::now() - now;
            if (spent < frame) std::this_thread::sleep_for(frame - spent);
        }
    }
}

}  // namespace pk::app
