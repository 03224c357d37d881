#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngineSystem.hpp"
#include "engine/audio/SilentBackend.hpp"
#include "engine/render/HeadlessBackend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/EventDispatcher.hpp"
#include "game/core/GameData.hpp"
#include "game/level/HealthManager.hpp"
#include "game/level/LevelManager.hpp"
#include "game/level/PlayerController.hpp"
#include "tests/game/objects/ObjectsTestKit.hpp"

namespace pk::test {

// The objects' world with what the hazards reach for: sound (silent, every effect started is
// kept in `sounds`), the camera shakes, headless drawing (so that things come on screen), and
// a player with plenty of hit points unless a test says otherwise.
struct HazardsWorld : ObjectsWorld {
    std::vector<std::string> sounds;
    int hitPoints = 100;

    void SetUp() override {
        ObjectsWorld::SetUp();
        LevelManager::ResetCarryOver(true);
        GameTool::AudioManager::mixBuffer.clear();
        auto audio = std::make_unique<AudioSystem>(std::make_unique<SilentBackend>());
        audio->LoadRecipes(PK_CONTENT_DIR);
        audio->SetReportHook([this](std::string_view kind, std::string_view name) {
            if (kind == "sound") sounds.emplace_back(name);
        });
        engine->AddSystem(std::make_unique<AudioEngineSystem>(std::move(audio)));
        engine->AddSystem(std::make_unique<RenderSystem>(std::make_unique<HeadlessBackend>()));
        std::string error;
        ASSERT_TRUE(engine->GetSystem<TweenSystem>()->shake().LoadPresets(PK_CONTENT_DIR "/shake_presets.json", error))
            << error;
    }
    void TearDown() override {
        ObjectsWorld::TearDown();
        LevelManager::ResetCarryOver(true);
    }

    // Loads the scene and runs its first frame, in which the level starts and puts the player
    // on its start. Every sprite the scene names is a plain square unit, enough to tell what
    // the camera sees.
    void LoadLevel(const std::string& fixture) {
        GameData::SetHeathPlayer(hitPoints);
        Load(fixture);
        static std::vector<uint8_t> pixels(100 * 100 * 4, 255);
        std::set<std::string> names;
        for (SpriteRenderer* r : engine->FindObjectsOfType<SpriteRenderer>(true)) names.insert(r->sprite());
        std::vector<SpriteImageView> views;
        for (const std::string& n : names) {
            SpriteImageView v;
            v.name = n;
            v.width = v.height = 100;
            v.rgba = pixels.data();
            views.push_back(v);
        }
        engine->GetSystem<RenderSystem>()->SetAtlas(SpriteAtlas::Pack(views));
        Frame();
    }
    PlayerController* Player() const { return Comp<PlayerController>("player"); }
    float Health() const { return HealthManager::Instance()->currentHealth; }
    int Count(const std::string& sound) const {
        int n = 0;
        for (const auto& s : sounds) n += (s == sound);
        return n;
    }
    // Runs until done() or the time is up; false when it timed out.
    bool RunUntil(float seconds, const std::function<bool()>& done) {
        int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            Frame();
            if (done()) return true;
        }
        return false;
    }
};

}  // namespace pk::test
