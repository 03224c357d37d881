// Chasing, hopping, patrolling, and the hazards that hurt enemies.
#include "EnemiesFixture.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/enemies/HurtEnemy.hpp"
#include "game/enemies/RoundEnemyMove.hpp"
#include "game/level/ScoreManager.hpp"
#include "game/objects/Bomb_Count_Down.hpp"

using namespace pk;
using namespace pk::test;

namespace {
using Movement = EnemiesFixture;

GameObject* Marker(Engine& e, Vec2 at) {
    GameObject* m = e.CreateObject("Marker");
    m->transform()->SetPosition(at);
    return m;
}
}  // namespace

// It pushes toward a player inside the chase radius, not at all beyond it, and no more once
// it is within 0.8 units.
TEST_F(Movement, ChasesOnlyWithinTheRadiusAndStopsPushingWhenClose) {
    Load("arena.json");
    GameObject* enemy = engine->Instantiate("EnemyJungleChaser", {0, 0.7f});
    auto* move = enemy->GetComponent<RoundEnemyMove>();
    Seconds(0.5f);
    struct Case {
        float distance;
        bool pushes;
    };
    for (Case c : {Case{0.5f, false}, Case{0.79f, false}, Case{1.5f, true}, Case{6, true}, Case{7.9f, true},
                   Case{8.1f, false}, Case{12, false}}) {
        SCOPED_TRACE(c.distance);
        GameObject* m = Marker(*engine, enemy->transform()->position() + Vec2{-c.distance, 0});
        move->player = Ref<GameObject>(m);
        Frames(2);
        EXPECT_EQ(move->moveDirection_x != 0, c.pushes);
        if (c.pushes) {
            EXPECT_NEAR(move->moveDirection_x, -1, 1e-3);
        }
        engine->Destroy(m);
        move->player = {};
        Frames(1);
    }
    // The level's player, 10 units off: the enemy stays where it is.
    move->player = Ref<GameObject>(Player()->gameObject());
    Place(enemy, {4, 0.7f});
    Place(Player()->gameObject(), {-6, 0.55f});
    Seconds(0.5f);
    float x0 = enemy->transform()->position().x;
    Seconds(3);
    EXPECT_NEAR(enemy->transform()->position().x, x0, 0.05f);
    // 7 units off it comes.
    Place(Player()->gameObject(), {-3, 0.55f});
    Seconds(1);
    EXPECT_LT(enemy->transform()->position().x, x0 - 1);
}

// A minute of chasing: one hop at a time, 2 to 6 s apart.
TEST_F(Movement, HopsEveryTwoToSixSecondsWhileChasing) {
    Load("arena.json");
    Place(Player()->gameObject(), {-18, 0.55f});
    GameObject* enemy = engine->Instantiate("EnemyFactoryChaser", {0, 0.7f});
    auto* move = enemy->GetComponent<RoundEnemyMove>();
    auto* body = enemy->GetComponent<Rigidbody2D>();
    GameObject* lure = Marker(*engine, {3, 2.7f});
    move->player = Ref<GameObject>(lure);
    float side = 1;
    std::vector<double> hops;
    float lastVy = 0;
    for (int i = 0; i < 62 * 60; ++i) {
        Frames(1);
        Vec2 at = enemy->transform()->position();
        if (at.x > 10) side = -1;
        if (at.x < -10) side = 1;
        lure->transform()->SetPosition(at + Vec2{3 * side, 2});
        float vy = body->velocity().y;
        if (vy > 0.6f * move->JumpEnemyHeight && lastVy < 0.3f * move->JumpEnemyHeight) hops.push_back(Time());
        lastVy = vy;
    }
    ASSERT_GE(hops.size(), 10u);
    double shortest = 100, longest = 0;
    for (size_t i = 1; i < hops.size(); ++i) {
        shortest = std::min(shortest, hops[i] - hops[i - 1]);
        longest = std::max(longest, hops[i] - hops[i - 1]);
    }
    EXPECT_GE(shortest, RoundEnemyMove::kHopMin);
    EXPECT_LE(longest, RoundEnemyMove::kHopMax + 0.1);
    // Drawn afresh each time, not the first of a crowd of waiting hops.
    EXPECT_GT(longest - shortest, 1.5);
}

// The patrol sets off to the left and rolls between its two points, turning as it goes.
TEST_F(Movement, PatrolRollsBetweenItsPoints) {
    Load("arena.json");
    Place(Player()->gameObject(), {-18, 0.55f});
    GameObject* patrol = engine->Instantiate("EnemyJungle", {4, 0.7f});
    GameObject* enemy = patrol->transform()->Find("Enemy")->gameObject();
    auto* body = enemy->GetComponent<Rigidbody2D>();
    Seconds(0.5f);
    EXPECT_LT(enemy->transform()->position().x, 4);
    EXPECT_GT(body->angularVelocity(), 0);  // turning counter-clockwise rolls it left
    float lo = 100, hi = -100;
    Seconds(0.5f);
    for (int i = 0; i < 20 * 60; ++i) {
        Frames(1);
        lo = std::min(lo, enemy->transform()->position().x);
        hi = std::max(hi, enemy->transform()->position().x);
    }
    EXPECT_LT(lo, 4 - 3 + 0.2f);
    EXPECT_GT(lo, 4 - 3 - 1.5f);
    EXPECT_GT(hi, 4 + 3 - 0.2f);
    EXPECT_LT(hi, 4 + 3 + 1.5f);
}

// A hazard that runs into an enemy, or a trigger that hurts enemies, kills it, and it pays.
TEST_F(Movement, HazardsAndEnemyTriggersKillEnemies) {
    for (bool trigger : {false, true}) {
        SCOPED_TRACE(trigger);
        LevelManager::ResetCarryOver(true);
        Load("arena.json");
        GameObject* enemy = StillEnemy("EnemyJungleChaser", {2, 0.7f});
        Ref<EnemyHealthManager> health(enemy->GetComponent<EnemyHealthManager>());
        Frames(10);
        GameObject* hazard = engine->CreateObject("Hazard");
        hazard->transform()->SetPosition(trigger ? Vec2{2, 0.7f} : Vec2{2, 4});
        auto* box = hazard->AddComponent<BoxCollider2D>();
        box->SetSize({1, 1});
        if (trigger) {
            box->SetIsTrigger(true);
            hazard->AddComponent<HurtEnemy>();
        } else {
            hazard->SetTag("Dangers");
            hazard->SetLayer(engine->LayerFromName("Dangers"));
            hazard->AddComponent<Rigidbody2D>()->SetGravityScale(3);
        }
        Seconds(1.5f);
        EXPECT_FALSE(health);
        EXPECT_EQ(Score(), 100);
        EXPECT_FLOAT_EQ(Health()->currentHealth, 3);
    }
}

// The walking bomb lights its fuse when the player comes within its reach and blows up where
// it has got to; stomped before that, it is defused and pays like any enemy.
TEST_F(Movement, TheWalkingBombArmsNearThePlayerAndAStompDefusesIt) {
    for (bool stomp : {false, true}) {
        SCOPED_TRACE(stomp);
        LevelManager::ResetCarryOver(true);
        ScoreManager::Reset();
        Load("arena.json");
        sounds.clear();
        Place(Player()->gameObject(), {-12, 0.55f});
        GameObject* bomb = engine->Instantiate("EnemyWalkingBomb", {0, 0.62f});
        Ref<GameObject> alive(bomb);
        auto* fuse = bomb->GetComponent<Bomb_Count_Down>();
        Seconds(3);  // 12 units off: nothing
        EXPECT_FALSE(fuse->enabled());
        EXPECT_EQ(Sounds("blink"), 0);
        Place(Player()->gameObject(), bomb->transform()->position() + (stomp ? Vec2{0, 3} : Vec2{-5.5f, -0.07f}));
        Frames(3);
        EXPECT_TRUE(fuse->enabled());
        Seconds(4);
        EXPECT_FALSE(alive);
        EXPECT_EQ(Sounds("boom"), stomp ? 0 : 1);
        EXPECT_EQ(ScoreManager::score, stomp ? 0 : 100);
        EXPECT_EQ(Score(), stomp ? 100 : 0);
    }
}
