// GCC 12 warns falsely inside <regex> under the sanitizer build (maybe-uninitialized).
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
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
        // Added after the engine and the manager exist, so errors logged while setting those up
        // are not collected.
        sink = Log::AddSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it must be gone before the fixture is destroyed.
        // Removing it first also keeps errors logged during the engine's teardown out of the list.
        Log::RemoveSink(sink);
        ObjectsWorld::TearDown();
    }
};

// Every prefab for level designers builds on its own, carries its behaviour and runs without a
// complaint, unless it leaves links to the designer: then instantiating it fails with one
// error naming exactly those links, rather than making a plate that does nothing.
TEST_F(Prefabs, BuildOrNameTheLinksLeftToTheDesigner) {
    struct Row {
        const char* prefab;
        const char* component;
        std::vector<std::string> links;  // reported as not linked
    };
    const Row rows[] = {
        {"PushButton01", "PushButton01", {"Wheely"}},
        {"PushButton02", "PushButton02", {"Laser"}},
        {"PushButton03", "PushButton03", {"platform"}},
        {"PushButton04", "PushButton04", {"Laser"}},
        {"PushButton05", "PushButton05", {"platform"}},  // neither a platform nor a laser
        {"PushButton06", "PushButton06", {"target", "pushUP"}},
        {"PushButton07", "PushButton07", {"platform"}},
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
        SCOPED_TRACE(r.prefab);
        errors.clear();
        GameObject* go = engine->Instantiate(r.prefab, {x += 20, 0});
        if (!r.links.empty()) {
            EXPECT_EQ(go, nullptr);
            ASSERT_EQ(errors.size(), 1u) << r.prefab;
            const std::string& e = errors[0];
            const std::string start =
                "cannot instantiate prefab: prefabs/" + std::string(r.prefab) + ".json: object \"";
            EXPECT_EQ(e.rfind(start, 0), 0u) << e;
            std::vector<std::string> named;
            const std::regex where(R"re(: component "(\w+)": field "(\w+)": )re");
            for (std::sregex_iterator it(e.begin(), e.end(), where), end; it != end; ++it) {
                EXPECT_EQ((*it)[1].str(), r.component) << e;
                named.push_back((*it)[2].str());
            }
            EXPECT_EQ(named, r.links) << e;
            continue;
        }
        ASSERT_NE(go, nullptr);
        bool found = go->GetComponentByName(r.component) != nullptr;
        for (Transform* ch : go->transform()->children())
            found = found || ch->gameObject()->GetComponentByName(r.component) != nullptr;
        EXPECT_TRUE(found) << r.prefab << " carries no " << r.component;
        Run(0.1f);
        EXPECT_EQ(errors, std::vector<std::string>{});
        engine->Destroy(go);  // a timed bomb would go on to ask for the level's services
    }
}

// Every rule the game's registrations declare is about a link field and inherits from a
// registered type: a slip there would only show when a scene used the component.
TEST(Registrations, DeclareTheirRulesSoundly) {
    EXPECT_EQ(Registry::Instance().DeclarationProblems(), std::vector<std::string>{});
}

}  // namespace
