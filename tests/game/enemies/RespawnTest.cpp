// What an attempt has paid for is not paid again after a death brings the level back.
#include "EnemiesFixture.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/core/GameData.hpp"
#include "game/level/CoinPickup.hpp"

using namespace pk;
using namespace pk::test;

namespace {

struct Respawn : EnemiesFixture {
    size_t Starts() const { return Lines("level", "event", "start").size(); }
    bool WaitForStart(size_t before) {
        for (int i = 0; i < 10 * 60; ++i) {
            Frames(1);
            if (Starts() > before) return true;
        }
        return false;
    }
    GameObject* Enemy() const { return engine->Find("EnemyFactoryChaser"); }
    CoinPickup* Coin() const { return engine->FindObjectOfType<CoinPickup>(); }
    // Drops the player on the enemy and waits until it is gone.
    void Stomp() {
        GameObject* enemy = Enemy();
        ASSERT_NE(enemy, nullptr);
        Ref<GameObject> alive(enemy);
        Place(Player()->gameObject(), enemy->transform()->position() + Vec2{0, 3});
        for (int i = 0; i < 120 && alive; ++i) Frames(1);
        EXPECT_FALSE(alive);
        Place(Player()->gameObject(), {-12, 0.55f});
        Frames(2);
    }
    void TouchCoin() {
        Place(Player()->gameObject(), Coin()->transform()->position());
        Frames(3);
        Place(Player()->gameObject(), {-12, 0.55f});
        Frames(2);
    }
    bool CoinShown() const { return Coin()->child->activeSelf() && Coin()->circleCollider2D->enabled(); }
};

}  // namespace

TEST_F(Respawn, KillsAndCoinsAreNotPaidTwiceAcrossARespawn) {
    GameData::SetLives(3);
    Load("respawn.json");
    Seconds(0.5f);
    Stomp();
    TouchCoin();
    EXPECT_EQ(Score(), 200);
    EXPECT_EQ(Sounds("star"), 1);

    size_t starts = Starts();
    Health()->HurtPlayer(5);
    ASSERT_TRUE(WaitForStart(starts));
    Seconds(3);  // the revive heart flies in
    EXPECT_EQ(Score(), 200);
    EXPECT_EQ(GameData::Lives(), 2);
    // The enemy is back (the level starts over) but pays nothing; the coin stays taken.
    ASSERT_NE(Enemy(), nullptr);
    EXPECT_FALSE(CoinShown());
    Stomp();
    EXPECT_EQ(Sounds("enemyDeath"), 2);
    TouchCoin();
    EXPECT_EQ(Sounds("star"), 1);
    EXPECT_EQ(Score(), 200);

    // Another death in the same level: still paid for, still carried.
    starts = Starts();
    Health()->HurtPlayer(5);
    ASSERT_TRUE(WaitForStart(starts));
    Seconds(3);
    EXPECT_EQ(Score(), 200);
    Stomp();
    EXPECT_EQ(Score(), 200);

    // A restart clears the carried coins: everything pays again.
    LevelManager::ResetCarryOver(true);
    starts = Starts();
    engine->scenes().ReloadActiveScene();
    ASSERT_TRUE(WaitForStart(starts));
    Seconds(0.5f);
    EXPECT_EQ(Score(), 0);
    EXPECT_TRUE(CoinShown());
    Stomp();
    TouchCoin();
    EXPECT_EQ(Score(), 200);
}
