/*
 * Pins down what saved values read as on a fresh store, which keys and types hold them, and a few
 * entries of the price and reward tables. The store tests go through GameData on one side and raw
 * keys on the other, so each side checks the other.
 */
#include <gtest/gtest.h>

#include "engine/run/Prefs.hpp"
#include "engine/store/MemoryStore.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameData.hpp"
#include "tests/support/TestRun.hpp"

using namespace pk;

namespace {
struct StoreFixture : ::testing::Test {
    TestRun run;
    // Refers into run, which therefore has to be declared first.
    MemoryStore& store = run.store;
};
}  // namespace

TEST_F(StoreFixture, FreshInstallDefaults) {
    struct Row {
        const char* what;
        int got, want;
    };
    // Three defaults are not 0. The 100 for LastSelectedSkin lies outside the skin indexes 0 to
    // 21, so it matches no real skin.
    const Row rows[] = {
        {"Coin", GameData::Coin(), 0},
        {"Lives", GameData::Lives(), 0},
        {"HeathPlayer", GameData::HeathPlayer(), 3},
        {"CurrentLevel", GameData::CurrentLevel(), 0},
        {"StartedtLevel", GameData::StartedtLevel(), 10000},
        {"maxReachedLevel", GameData::maxReachedLevel(), 0},
        {"SelectedSkin", GameData::SelectedSkin(), 0},
        {"LastSelectedSkin", GameData::LastSelectedSkin(), 100},
        {"Day", GameData::Day(), 0},
        {"FirstDay", GameData::FirstDay(), 0},
        {"GetlevelUnlock", GameData::GetlevelUnlock(), 0},
    };
    for (auto& r : rows) EXPECT_EQ(r.got, r.want) << r.what;
    EXPECT_FALSE(GameData::Rated());
    EXPECT_FALSE(GameData::Vibration());
    EXPECT_FALSE(GameData::WatchedIntro());
    // Index 0 is included: the skin selected by default does not count as unlocked in a fresh
    // store.
    for (int i = 0; i < 22; ++i) EXPECT_FALSE(GameData::IsUnlockedSkin(i)) << i;
    EXPECT_TRUE(store.All().empty());  // reading writes nothing
}

TEST_F(StoreFixture, CoinBooleanAndKeyRules) {
    // A negative balance is raised to 0 on reading only; the raw value stays in the store.
    store.SetInt("CoinGame", -50);
    EXPECT_EQ(GameData::Coin(), 0);
    GameData::SetCoin(-50);
    EXPECT_EQ(store.GetInt("CoinGame", 0), -50);  // stored unchanged
    GameData::SetCoin(120);
    EXPECT_EQ(GameData::Coin(), 120);

    // Booleans are kept as ints, and 2 reads as false, so a nonzero test would not do.
    store.SetInt("Vibration", 2);
    EXPECT_FALSE(GameData::Vibration());
    GameData::SetVibration(true);
    EXPECT_EQ(store.GetInt("Vibration", 0), 1);
    EXPECT_TRUE(GameData::Vibration());
    store.SetFloat("Rated", 1.0f);  // another type reads as missing
    EXPECT_FALSE(GameData::Rated());

    // The key starts with a space. The 99 stored under the trimmed name is ignored and 7 still
    // comes back; tidying the key would lose values already saved.
    GameData::SetmaxReachedLevel(7);
    EXPECT_EQ(store.GetInt(" maxReachedLevel", 0), 7);
    EXPECT_FALSE(store.HasKey("maxReachedLevel"));
    store.SetInt("maxReachedLevel", 99);
    EXPECT_EQ(GameData::maxReachedLevel(), 7);

    GameData::UnlockSkin(3);
    EXPECT_EQ(store.GetInt("Skin3", 0), 1);
    EXPECT_TRUE(GameData::IsUnlockedSkin(3));
    // The index follows Skin without padding, and the whole key has to match: Skin12 unlocks 12
    // but not 1.
    store.SetInt("Skin12", 1);
    EXPECT_TRUE(GameData::IsUnlockedSkin(12));
    EXPECT_FALSE(GameData::IsUnlockedSkin(1));
}

TEST(GameConfig, TablesHaveTheirSizesAndKnownEntries) {
    EXPECT_EQ(GameConfig::skinCost.size(), 22u);
    EXPECT_EQ(GameConfig::skinCost[16], 5000);
    EXPECT_EQ(GameConfig::skinCost[19], 1800000);
    EXPECT_EQ(GameConfig::DailyReward[6], 10000);
    EXPECT_EQ(GameConfig::CostRevive, 100);
}
