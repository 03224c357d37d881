// Stomps, side touches and the one verdict each collision gets.
#include "EnemiesFixture.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "game/core/GameData.hpp"
#include "game/core/UIManager.hpp"
#include "game/enemies/RoudEnemy_Hurt.hpp"

using namespace pk;
using namespace pk::test;

namespace {

struct Stomps : EnemiesFixture {
    // Drops the player from above onto the enemy and lets it bounce until the enemy dies;
    // returns the number of stomps it took (or -1 when it did not die in 20 s).
    int StompUntilDead(GameObject* enemy, std::vector<float>* bounces = nullptr) {
        Ref<EnemyHealthManager> health(enemy->GetComponent<EnemyHealthManager>());
        Place(Player()->gameObject(), {enemy->transform()->position().x, 4});
        int stomps = 0, last = health->enemyHealth;
        for (int i = 0; i < 20 * 60; ++i) {
            Frames(1);
            bool dead = !health || health->Posted;
            if (!dead && health->enemyHealth == last) continue;
            ++stomps;
            if (bounces) bounces->push_back(PlayerBody()->velocity().y);
            if (dead) return stomps;
            last = health->enemyHealth;
        }
        return -1;
    }
};

}  // namespace

// Damage 5 a stomp: health 4 goes in one, 10 in two, 12 in three; the player bounces each
// time, is never hurt, and the kill pays 100 once.
TEST_F(Stomps, FromAboveKillInTheDescribedNumberBounceAndPayOnce) {
    struct Case {
        int health, stomps;
    };
    for (Case c : {Case{4, 1}, Case{10, 2}, Case{12, 3}}) {
        SCOPED_TRACE(c.health);
        LevelManager::ResetCarryOver(true);
        Load("arena.json");
        GameObject* enemy = StillEnemy("EnemyJungleChaser", {2, 0.7f}, c.health);
        float bounce = enemy->GetComponent<RoudEnemy_Hurt>()->bounceOnEnemy;
        Frames(10);
        std::vector<float> bounces;
        int stomps = StompUntilDead(enemy, &bounces);
        EXPECT_EQ(stomps, c.stomps);
        ASSERT_EQ(static_cast<int>(bounces.size()), c.stomps);
        for (float vy : bounces) EXPECT_GT(vy, bounce * 0.8f);
        EXPECT_FLOAT_EQ(Health()->currentHealth, 3);
        EXPECT_EQ(Score(), 100);
        EXPECT_EQ(Sounds("enemyDeath"), 1);
        EXPECT_EQ(Sounds("yeah"), 1);
        Frames(1);
        EXPECT_NE(engine->Find("EnemyDeathJungle"), nullptr);  // the squashed enemy, for a second
        Seconds(1.1f);
        EXPECT_EQ(engine->Find("EnemyDeathJungle"), nullptr);
        Seconds(2);
        EXPECT_EQ(Score(), 100);
        sounds.clear();
    }
}

TEST_F(Stomps, SideTouchHurtsOnceAndKnocksAway) {
    Load("arena.json");
    GameObject* enemy = StillEnemy("EnemyFactoryChaser", {2, 0.7f});
    Frames(10);
    for (float dir : {1.0f, -1.0f}) {
        SCOPED_TRACE(dir);
        float before = Health()->currentHealth;
        Place(Player()->gameObject(), {2 - 2.2f * dir, 0.55f}, {12 * dir, 0});
        float pushedAway = 0;
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            pushedAway = std::max(pushedAway, -dir * PlayerBody()->velocity().x);
        }
        EXPECT_FLOAT_EQ(Health()->currentHealth, before - 1);
        EXPECT_EQ(Player()->knockFromRight, dir > 0);  // the enemy is to the right: pushed left
        EXPECT_GT(pushedAway, 5);
        EXPECT_GT(std::fabs(Player()->transform()->position().x - 2), 2);
        EXPECT_EQ(enemy->GetComponent<EnemyHealthManager>()->enemyHealth, 4);
        Player()->knockbackCounter = 0;
    }
    EXPECT_EQ(Sounds("dameSfx"), 2);
}

// A collision whose contact points lie on both sides of the line above the enemy's centre
// (and one the enemy hears twice, as an enemy with two colliders does) is one stomp or one hurt.
TEST_F(Stomps, OneVerdictPerCollisionWhateverItsContactPoints) {
    struct Case {
        std::vector<float> heights;  // contact points above the enemy's centre
        bool stomp;
    };
    for (const Case& c : {Case{{0.95f, 0.15f}, true}, Case{{0.7f, -0.3f}, false}, Case{{0.62f, 0.6f, 0.45f}, true},
                          Case{{0.55f, 0.2f, -0.1f}, false}}) {
        SCOPED_TRACE(c.heights[1]);
        LevelManager::ResetCarryOver(true);
        Load("arena.json");
        GameObject* enemy = StillEnemy("EnemyJungleChaser", {2, 0.7f});
        Frames(10);
        Ref<EnemyHealthManager> health(enemy->GetComponent<EnemyHealthManager>());
        auto* rules = enemy->GetComponent<RoudEnemy_Hurt>();
        Collision2D hit;
        hit.gameObject = Player()->gameObject();
        hit.rigidbody = PlayerBody();
        for (size_t i = 0; i < c.heights.size(); ++i)
            hit.contacts.push_back(
                {{rules->RoundEnemyPosX - 0.3f + 0.3f * static_cast<float>(i), rules->RoundEnemyPosY + c.heights[i]},
                 {0, 1}});
        rules->OnCollisionEnter2D(hit);
        rules->OnCollisionEnter2D(hit);
        EXPECT_EQ(health->Posted, c.stomp);
        EXPECT_FLOAT_EQ(Health()->currentHealth, c.stomp ? 3.0f : 2.0f);
        EXPECT_EQ(LevelManager::Instance()->score, c.stomp ? 100 : 0);
        Frames(1);
        EXPECT_EQ(Sounds("dameSfx") + Sounds("enemyDeath"), 1);
        sounds.clear();
    }
}

TEST_F(Stomps, NothingHappensOnceTheEndPanelIsUp) {
    Load("arena.json");
    GameObject* enemy = StillEnemy("EnemyJungleChaser", {2, 0.7f});
    Frames(10);
    GameTool::UIManager::Instance()->ShowPage("CompletedPage");
    Frames(2);
    Place(Player()->gameObject(), {-0.2f, 0.55f}, {12, 0});
    Seconds(1);
    Place(Player()->gameObject(), {2, 4});
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(Health()->currentHealth, 3);
    EXPECT_EQ(enemy->GetComponent<EnemyHealthManager>()->enemyHealth, 4);
}

// Vibration follows the settings toggle (on: vibrate) for a kill and for a hit alike.
TEST_F(Stomps, VibratesOnKillsAndHitsOnlyWhenTheSettingIsOn) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        GameData::SetVibration(on);
        LevelManager::ResetCarryOver(true);
        Load("arena.json");
        GameObject* enemy = StillEnemy("EnemyJungleChaser", {2, 0.7f});
        Frames(10);
        size_t before = Lines("vibrate").size();
        enemy->GetComponent<EnemyHealthManager>()->giveDamage(5);
        EXPECT_EQ(Lines("vibrate").size() - before, on ? 1u : 0u);
        Health()->HurtPlayer(1);
        EXPECT_EQ(Lines("vibrate").size() - before, on ? 2u : 0u);
    }
}
