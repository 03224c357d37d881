/*
 * Times single game-data writes against an SQLite store in a temporary folder and prints the
 * median, the 99th percentile, the worst case and the allocations per write. The store is opened
 * first and handed to a run context, which has to exist while the writes are made and be gone
 * before the folder is deleted. Unmeasured writes come first, so one-time costs stay out of the
 * figures.
 */
#include "bench/suite/Saves.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include "bench/alloc/AllocCounter.hpp"
#include "bench/suite/Child.hpp"
#include "engine/run/Prefs.hpp"
#include "engine/run/RunContext.hpp"
#include "engine/store/SqliteStore.hpp"
#include "game/core/GameData.hpp"

namespace pk::bench {

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kWarm = 200;
constexpr int kWrites = 3000;
}  // namespace

int SavesMain() {
    std::string dir = MakeTempDir("saves");
    std::string error;
    auto store = SqliteStore::Open(dir + "/progress.db", &error);
    if (!store) {
        std::fprintf(stderr, "saves: %s\n", error.c_str());
        RemoveTree(dir);
        return 2;
    }
    // Held in an optional so the context can be ended by hand, ahead of the folder's removal.
    std::optional<RunContext> run;
    {
        RunContext::Parts parts;
        parts.store = std::move(store);
        run.emplace(std::move(parts));
    }
    for (int i = 0; i < kWarm; ++i) GameData::SetCoin(i);
    std::vector<double> us;
    // Reserving up front keeps the list's own growth out of the allocation count taken around the
    // loop.
    us.reserve(kWrites);
    long allocs = pk_alloc_count_thread();
    for (int i = 0; i < kWrites; ++i) {
        auto t = Clock::now();
        // Alternate two keys the game writes during play.
        if (i % 2)
            GameData::SetCoin(1000 + i);
        else
            GameData::SetLives(i % 7);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t).count());
    }
    allocs = pk_alloc_count_thread() - allocs;
    std::sort(us.begin(), us.end());
    // With 3000 sorted times the median is index 1500 and the 99th percentile index 2970.
    std::printf("writes %d\nwrite_p50_us %.3f\nwrite_p99_us %.3f\nwrite_max_us %.3f\n", kWrites, us[us.size() / 2],
                us[us.size() * 99 / 100], us.back());
    std::printf("write_allocs %.3f\n", static_cast<double>(allocs) / kWrites);
    run.reset();
    RemoveTree(dir);
    return 0;
}

}  // namespace pk::bench
