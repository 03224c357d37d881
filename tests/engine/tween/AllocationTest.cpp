/*
 * Replaces the global operator new and delete for the whole program and counts allocations while a
 * flag is set. The one test fills a runner with endless tweens, a looping sequence and a constant
 * shake, runs one frame to get past start-up, then arms the counter for 600 frames. It disarms
 * before checking, so that allocations made by the assertions are not counted.
 */
#include <gtest/gtest.h>

// The counting operator new below hands malloc's memory to operator delete's free; GCC
// cannot see that the pair matches once both are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/tween/CameraShake.hpp"
#include "engine/tween/TweenRunner.hpp"

// Counts heap allocations while armed, to show that a running scene's frames allocate nothing.
namespace {
std::atomic<bool> gArmed{false};
std::atomic<long> gAllocations{0};
}  // namespace

void* operator new(std::size_t n) {
    if (gArmed.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failed allocation, so a request for zero
    // bytes asks for one.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace pk;

TEST(TweenAllocation, SteadyStateFramesDoNotAllocate) {
    TweenRunner runner;
    auto life = std::make_shared<int>(0);
    float values[32] = {};
    Vec2 point{};
    for (int i = 0; i < 32; ++i) {
        float* v = &values[i];
        // Durations run from 1.0 to 4.1 s, so within the 10 s measured each tween wraps at least
        // twice and its step callback is part of what is counted.
        runner
            .To(
                life, v, [v] { return *v; }, [v](float x) { *v = x; }, 10.0f, 1.0f + i * 0.1f)
            .SetLoops(-1, i % 2 ? LoopType::Yoyo : LoopType::Restart)
            .SetEase(Ease::OutBack)
            .OnStepComplete([] {});
    }
    Sequence s = runner.NewSequence(life);
    s.Append(runner.To(
                 life, &point, [&] { return point; }, [&](Vec2 p) { point = p; }, Vec2{1, 2}, 0.5f))
        .AppendInterval(0.25f)
        .AppendCallback([] {})
        .SetLoops(-1, LoopType::Yoyo);
    CameraShake shake(5);
    shake.StartShake(ShakePreset{"Test", 1, 5, 0.5f, 0.5f, {0.1f, 0.1f}, 1, true});
    runner.Update(1.0f / 60, 1.0f / 60);

    gAllocations = 0;
    gArmed = true;
    for (int frame = 0; frame < 600; ++frame) {
        runner.Update(1.0f / 60, 1.0f / 60);
        shake.Update(1.0f / 60);
    }
    gArmed = false;
    EXPECT_EQ(gAllocations.load(), 0);
    // These two checks show that the frames did real work; an idle runner would also allocate
    // nothing.
    EXPECT_NE(values[0], 0.0f);
    EXPECT_NE(shake.positionOffset(), (Vec2{0, 0}));
}
