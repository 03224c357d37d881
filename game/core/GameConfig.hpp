/*
 * Holds compile-time integers and fixed-size tables, with no state or functions. A table's length
 * is part of its type: a ninth DailyReward value without raising the 8 does not compile, while
 * removing one without lowering it leaves a trailing 0.
 */
#pragma once
#include <array>

namespace pk {

// The economy's constants: prices, rewards and price tables.
struct GameConfig {
    static constexpr int CostRevive = 100;
    static constexpr int CoinAdReward = 1000;
    static constexpr int LivesAdReward = 2;
    static constexpr int CoinTimeReward = 300;
    static constexpr int CoinRate = 2000;
    static constexpr int CoinCustomSkin = 100;
    static constexpr int day1 = 2;
    static constexpr int day2 = 200;
    static constexpr int day3 = 4;
    static constexpr std::array<int, 8> DailyReward{1000, 0, 5, 5000, 0, 10, 10000, 10};
    static constexpr std::array<int, 4> skinsCoin{0, 500, 1000, 1000};
    static constexpr std::array<int, 22> skinCost{
        100000000, 10000000, 20000000,  30000000, 40000000, 50000000, 60000000, 10000, 25000,   15000, 40000,
        30000,     12000000, 130000000, 35000,    20000,    5000,     40000,    45000, 1800000, 50000, 60000};
};

}  // namespace pk
