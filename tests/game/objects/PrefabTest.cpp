#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/level/LevelManager.hpp"
#include "tests/game/objects/ObjectsTestKit.hpp"

using namespace pk;
using namespace pk::test;

namespace {

struct Prefabs : ObjectsWorld {
    std::vector<std::string> errors;
    int sink = 0;
    void SetUp() override {
        ObjectsWorld::SetUp();
        // The level's manager, switched off so that only the prefab under test speaks.
        engine->CreateObject("level")->AddComponent<LevelManager>()->SetEnabled(false);
        sink = Log::AddSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
    }
    void TearDown() override {
        Log::RemoveSink(sink);
        ObjectsWorld::TearDown();
    }
};

// Every prefab for level designers builds, carries its behaviour, and either runs without a
// complaint or names exactly the links the designer still has to make.
TEST_F(Prefabs, BuildAndNameTheLinksLeftToTheDesigner) {
    struct Row {
        const char* prefab;
        const char* component;
        std::vector<std::string> links;  // reported as not set
    };
    const Row rows[] = {
        {"PushButton01", "PushButton01", {"Wheely"}},
        {"PushButton02", "PushButton02", {"Laser"}},
        {"PushButton03", "PushButton03", {"platform"}},
        {"PushButton04", "PushButton04", {"Laser"}},
        {"PushButton05", "PushButton05", {}},
        {"PushButton06", "PushButton06", {"target", "pushUP"}},
        {"PushButton07", "PushButton07", {}},
        {"PushButton08", "PushButton08", {"platform"}},
        {"PushButtonUp", "PushButtonUp", {"target"}},
        {"ButtonRotate", "ButtonRotate", {"target1", "target2"}},
        {"CaunoiRotate", "CaunoiRotate", {"target1", "target2"}},
        {"NutBamLenScript", "NutBamLenScript", {"target"}},
        {"Door", "Door", {}},
        {"MovingPlatform", "MovingPlatform", {}},
        {"NewMovingPlatform", "NewMovingPlatform", {}},
        {"MovePlatform1", "MovePlatform1", {}},
        {"MoveForSecon", "MoveForSecon", {}},
        {"AutoMovePlatform", "AutoMovePlatform", {}},
        {"MoveObj", "MoveObj", {}},
        {"MovingAuto", "MovingAuto", {}},
        {"PlatformFallDown", "PlatformFallDown", {}},
        {"Tess", "Tess", {}},
        {"Move2Platform", "Move2Platform", {}},
        {"Move2Platform1", "Move2Platform1", {}},
        {"MoveRotate", "MoveRotate", {}},
        {"BoxMoving", "BoxMoving", {}},
        {"CarrierPlatform", "SetParent", {}},
        {"MvPlatformVisiblePoints", "MvPlatformVisiblePoints", {}},
        {"Bomb", "Bomb", {}},
        {"FactoryBomb", "Bomb", {}},
        {"FuseBomb", "Bomb_Count_Down", {}},
        {"FactoryFuseBomb", "Bomb_Count_Down", {}},
        {"BombExplosion", "ExplosionEffect", {}},
        {"FactoryBombExplosion", "ExplosionEffect", {}},
        {"JungleLaser", "SpriteBasedLaser", {}},
        {"LaserTimed", "AutoLaser", {}},
        {"JungleLaserTimed", "AutoLaser", {}},
        {"LaserSweep", "LaseTweenning", {}},
        {"JungleLaserSweep", "LaseTweenning", {}},
        {"LightSource", "tia", {}},
        {"FactoryLightSource", "tia", {}},
        {"LightReceiver", "RopeMove", {}},
        {"FactoryLightReceiver", "RopeMove", {}},
    };
    float x = 0;
    for (const Row& r : rows) {
        errors.clear();
        GameObject* go = engine->Instantiate(r.prefab, {x += 20, 0});
        ASSERT_NE(go, nullptr) << r.prefab;
        bool found = go->GetComponentByName(r.component) != nullptr;
        for (Transform* ch : go->transform()->children())
            found = found || ch->gameObject()->GetComponentByName(r.component) != nullptr;
        EXPECT_TRUE(found) << r.prefab << " carries no " << r.component;
        Run(0.1f);
        std::vector<std::string> expected;
        for (auto& link : r.links)
            expected.push_back(std::string(r.component) + " on '" + r.prefab + "': field '" + link + "' is not set");
        EXPECT_EQ(errors, expected) << r.prefab;
        engine->Destroy(go);  // a timed bomb would go on to ask for the level's services
    }
}

}  // namespace
