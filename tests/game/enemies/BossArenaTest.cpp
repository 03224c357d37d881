// The boss arenas' creep spawner and laser sweep.
#include <set>

#include "EnemiesFixture.hpp"
#include "engine/tween/TweenAdapters.hpp"
#include "game/enemies/EnemySpawnerBossLevel.hpp"
#include "game/enemies/Laser_Eyes_Boss.hpp"
#include "game/enemies/RoundEnemyMove.hpp"

using namespace pk;
using namespace pk::test;

namespace {

struct Arena : EnemiesFixture {
    EnemySpawnerBossLevel* spawner = nullptr;
    const Vec2 at{0, 6};

    void Build(std::vector<std::string> templates, int cap = 4) {
        Load("arena.json");
        Place(Player()->gameObject(), {-18, 0.55f});
        Health()->isPlaying = false;  // creeps may reach the player; it must not die meanwhile
        GameObject* go = engine->CreateObject("Spawner");
        go->transform()->SetPosition(at);
        spawner = go->AddComponent<EnemySpawnerBossLevel>();
        spawner->enemyTemplates = std::move(templates);
        spawner->maxLiveCreeps = cap;
        Frames(1);
    }
    std::vector<GameObject*> Creeps() const {
        std::vector<GameObject*> out;
        for (Transform* t : spawner->transform()->children())
            if (!t->gameObject()->destroyed()) out.push_back(t->gameObject());
        return out;
    }
    // Frames until the count of creeps changes (or the limit); the game time then.
    double UntilCreeps(size_t n, float limit = 5) {
        for (int i = 0; i < limit * 60 && Creeps().size() != n; ++i) Frames(1);
        return Time();
    }
};

}  // namespace

// A rolling creep holds still for 1.4 s and the next waits for it; other creeps come at once.
TEST_F(Arena, RollingCreepsComeOneHoldApartOthersTogether) {
    Build({"EnemyJungleChaser"});
    spawner->SpawnEnemy(2);
    EXPECT_EQ(spawner->enemySpawnCount, 2);
    ASSERT_EQ(Creeps().size(), 1u);  // at once, in the call
    double first = Time();
    auto* move = Creeps()[0]->GetComponent<RoundEnemyMove>();
    Seconds(1.3f);
    EXPECT_FALSE(move->enabled());
    EXPECT_EQ(Creeps().size(), 1u);
    double second = UntilCreeps(2);
    EXPECT_NEAR(second - first, EnemySpawnerBossLevel::kHold, 1.0 / 60 + 1e-6);
    EXPECT_TRUE(move->enabled());
    Seconds(1.5f);
    EXPECT_TRUE(Creeps()[1]->GetComponent<RoundEnemyMove>()->enabled());

    Build({"EnemyJungle"});
    spawner->SpawnEnemy(2);
    EXPECT_EQ(Creeps().size(), 2u);
}

TEST_F(Arena, ACreepGoneDuringItsHoldIsSkipped) {
    Build({"EnemyFactoryChaser"});
    spawner->SpawnEnemy(2);
    double first = Time();
    Seconds(0.5f);
    engine->Destroy(Creeps()[0]);
    Frames(1);
    EXPECT_EQ(Creeps().size(), 0u);
    double next = UntilCreeps(1);
    EXPECT_NEAR(next - first, EnemySpawnerBossLevel::kHold, 1.0 / 60 + 1e-6);
    Seconds(1.5f);
    EXPECT_TRUE(Creeps()[0]->GetComponent<RoundEnemyMove>()->enabled());
}

// Each creep drops from the spawner's height, a whole number of units from -10 to 9 aside,
// of a kind picked from the list.
TEST_F(Arena, CreepsDropAtAWholeOffsetOfAPickedKind) {
    Build({"EnemyJungle", "EnemyFactory"}, 100);
    std::set<int> offsets;
    std::set<std::string> kinds;
    for (int i = 0; i < 80; ++i) {
        spawner->SpawnEnemy(1);
        GameObject* c = Creeps().back();
        float d = c->transform()->position().x - at.x;
        EXPECT_FLOAT_EQ(d, std::round(d));
        EXPECT_GE(d, -10);
        EXPECT_LE(d, 9);
        EXPECT_FLOAT_EQ(c->transform()->position().y, at.y);
        offsets.insert(static_cast<int>(std::round(d)));
        kinds.insert(c->name());
        engine->Destroy(c);
        Frames(1);
    }
    EXPECT_GE(offsets.size(), 15u);
    EXPECT_EQ(kinds.size(), 2u);
}

// Two minutes of a boss summoning a creep every half second while the player stomps one now
// and then: never more than the cap about, and every kill pays once.
TEST_F(Arena, ALongSummoningKeepsToTheCapAndPaysPerKill) {
    Build({"EnemyJungleChaser", "EnemyFactoryChaser"}, 3);
    size_t most = 0;
    int kills = 0;
    for (int i = 0; i < 240; ++i) {
        spawner->SpawnEnemy(1);
        Seconds(0.5f);
        most = std::max(most, Creeps().size());
        if (i % 10 == 9 && !Creeps().empty()) {
            Creeps()[0]->GetComponent<EnemyHealthManager>()->giveDamage(5);
            ++kills;
        }
        EXPECT_EQ(spawner->LiveCreeps(), static_cast<int>(Creeps().size()));
    }
    EXPECT_EQ(most, 3u);
    EXPECT_GE(kills, 20);
    EXPECT_EQ(Score(), 100 * kills);
}

// The sweep swings its target from start to end and back; every enable starts it afresh and
// leaves one swing running, not one more each time.
TEST_F(Arena, TheSweepRestartsOnEnableWithOneSwing) {
    Load("arena.json");
    GameObject* pivot = engine->CreateObject("Pivot");
    GameObject* holder = engine->CreateObject("Eyes");
    holder->SetActive(false);
    auto* sweep = holder->AddComponent<Laser_Eyes_Boss>();
    sweep->target = Ref<GameObject>(pivot);
    sweep->start = {0, 0, -40};
    sweep->end = {0, 0, 40};
    sweep->time = 2;
    holder->SetActive(true);
    Seconds(1);
    EXPECT_NEAR(pivot->transform()->rotation(), 0, 1.5f);
    for (int i = 0; i < 5; ++i) {
        sweep->SetEnabled(false);
        Seconds(0.3f);
        sweep->SetEnabled(true);
        Seconds(0.2f + 0.1f * i);
    }
    sweep->SetEnabled(false);
    sweep->SetEnabled(true);
    EXPECT_NEAR(pivot->transform()->rotation(), -40, 1e-3);
    Seconds(0.5f);
    EXPECT_NEAR(pivot->transform()->rotation(), -20, 1.5f);
    Seconds(2);  // 0.5 s into the way back
    EXPECT_NEAR(pivot->transform()->rotation(), 20, 1.5f);
    EXPECT_EQ(DOKill(TweenSystem::Runner(), pivot->transform()), 1);
}

// The arena fixture over two minutes: a creep every 3 s from 2 s on, never more than four
// about; stomped ones make room for more.
TEST_F(Arena, TheArenaFixtureSummonsOnItsBeatUpToItsCap) {
    Load("boss_arena.json");
    // Up out of reach (a player among them stomps some), so only the test's stomps kill.
    PlayerBody()->SetSimulated(false);
    Place(Player()->gameObject(), {0, 25});
    spawner = EnemySpawnerBossLevel::Instance();
    std::vector<double> arrivals;
    size_t most = 0, last = 0;
    int kills = 0;
    for (int i = 0; i < 120 * 60; ++i) {
        Frames(1);
        size_t now = Creeps().size();
        if (now > last) arrivals.push_back(Time());
        last = now;
        most = std::max(most, now);
        if (i % (20 * 60) == 20 * 60 - 1 && i < 110 * 60 && now > 0) {
            Creeps()[0]->GetComponent<EnemyHealthManager>()->giveDamage(5);
            ++kills;
        }
    }
    ASSERT_GE(arrivals.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(arrivals[i], 2 + 3 * static_cast<double>(i), 0.05);
    EXPECT_EQ(most, 4u);
    EXPECT_EQ(arrivals.size(), 4u + static_cast<size_t>(kills));
    EXPECT_EQ(Score(), 100 * kills);
}
