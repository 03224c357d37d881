/*
 * Picks a thread count from three places in turn: the value set by code, the environment variable,
 * then the cores the process may use.
 */
#include "engine/core/Cores.hpp"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "engine/core/Log.hpp"

#if defined(__linux__)
#include <sched.h>
#endif

namespace pk {

namespace {
constexpr int kMostThreads = 64;
std::atomic<int> chosenThreads{0};

// PK_WORKER_THREADS, or 0 when unset or not a whole number from 1 (with a warning once).
int FromEnvironment() {
    // A static local, so the variable is read, and a bad value warned about, only once; later
    // changes to the environment go unnoticed.
    static const int value = [] {
        const char* text = std::getenv("PK_WORKER_THREADS");
        if (!text || !*text) return 0;
        int n = 0;
        const char* end = text + std::strlen(text);
        auto [at, ec] = std::from_chars(text, end, n);
        // Parsing has to reach the end of the text, so "4x" is refused though it starts with 4.
        if (ec != std::errc() || at != end || n < 1) {
            Log::Warning(std::string("PK_WORKER_THREADS=\"") + text + "\" is not a whole number from 1; ignored");
            return 0;
        }
        return std::min(n, kMostThreads);
    }();
    return value;
}
}  // namespace

int UsableCores() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        int n = CPU_COUNT(&set);
        if (n > 0) return n;
    }
#endif
    // hardware_concurrency may return 0 when the count is unknown.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int WorkerThreads() {
    if (int n = chosenThreads.load(std::memory_order_relaxed); n > 0) return n;
    if (int n = FromEnvironment(); n > 0) return n;
    return std::clamp(UsableCores(), 1, 8);
}

void SetWorkerThreads(int threads) {
    // Negative counts become 0, which WorkerThreads reads as not set.
    chosenThreads.store(std::clamp(threads, 0, kMostThreads), std::memory_order_relaxed);
}

}  // namespace pk
