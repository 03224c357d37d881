#pragma once
#include <memory>

#include "engine/run/RunContext.hpp"
#include "engine/store/MemoryStore.hpp"

namespace pk {

// The run a test plays in: an in-memory store it can look into, the scripted devices, and
// the system clock unless it gives one. Everything run-wide a test sets ends with it.
struct TestRun {
    explicit TestRun(std::unique_ptr<WallClock> clock = nullptr)
        : context(Parts(std::move(clock))), store(static_cast<MemoryStore&>(context.store())) {}
    RunContext context;
    MemoryStore& store;

private:
    static RunContext::Parts Parts(std::unique_ptr<WallClock> clock) {
        RunContext::Parts p;
        p.store = std::make_unique<MemoryStore>();
        p.clock = std::move(clock);
        return p;
    }
};

}  // namespace pk
