#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "tests/game/objects/HazardsTestKit.hpp"

using namespace pk;
using namespace pk::test;

namespace {

// Every hazard prefab, in both themes, builds on its own with its behaviour and runs a few
// seconds without a complaint; the turrets' darts and the rains' rocks come from the pool.
TEST_F(HazardsWorld, EveryHazardPrefabBuildsAndRunsWithoutAComplaint) {
    struct Row {
        const char* prefab;
        const char* component;
    } rows[] = {
        {"RisingStakes", "WoodSpikes"},
        {"FactoryRisingSpikes", "WoodSpikes"},
        {"SpikeVolley", "BackSpikes"},
        {"FactorySpikeVolley", "BackSpikes"},
        {"HammerTrap", ""},
        {"FactoryHammerTrap", ""},
        {"Saw", "AudioSaw"},
        {"FactorySaw", "AudioSaw"},
        {"Turret", "Turret"},
        {"FactoryTurret", "Turret"},
        {"GreenLeft", "Arrow"},
        {"GreenRight", "Arrow"},
        {"GreenUp", "Arrow"},
        {"GreenDown", "Arrow"},
        {"RedRight", "Arrow"},
        {"RedLeft", "Arrow"},
        {"StoneRain", "SpawnObj"},
        {"FactoryScrapRain", "SpawnObj"},
        {"FallingRock", "PooledItem"},
        {"FallingScrap", "PooledItem"},
        {"StoneChute", "SpawnStone"},
        {"FactoryBallChute", "SpawnStone"},
        {"ShallowWater", ""},
        {"FactoryAcidPool", ""},
        {"ScreamingZone", "Screaming"},
        {"FactoryScreamingZone", "Screaming"},
        {"RescueCage", "Cages"},
        {"ArrowSplash", "ParticleSystem"},
    };
    LoadLevel("turret.json");  // a level's services, some ground and a player
    std::vector<std::string> complaints;
    int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
        if (level != LogLevel::Info) complaints.emplace_back(text);
    });
    float x = 40;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.prefab);
        complaints.clear();
        GameObject* go = engine->Instantiate(r.prefab, {x += 30, 0});
        ASSERT_NE(go, nullptr);
        if (*r.component) {
            EXPECT_NE(go->GetComponentByName(r.component), nullptr);
        }
        Run(3);
        EXPECT_TRUE(complaints.empty()) << complaints.front();
    }
    Log::RemoveSink(sink);
}

}  // namespace
