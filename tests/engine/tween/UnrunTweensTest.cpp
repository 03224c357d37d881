#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.hpp"
#include "engine/tween/TweenSystem.hpp"

using namespace pk;

// Tweens made in a world without a tween system are that world's: another engine does not
// see them, and they go (with what they hold) when their engine does.
TEST(UnrunTweens, BelongToTheWorldTheyWereMadeIn) {
    auto held = std::make_shared<int>(0);
    auto first = std::make_unique<Engine>(".");
    float x = 0;
    TweenSystem::Runner().To(
        held, &x, [&x] { return x; }, [&x, held](float v) { x = v; }, 1.0f, 1.0f);
    ASSERT_EQ(TweenSystem::Runner().ActiveCount(), 1u);
    {
        Engine second{"."};
        EXPECT_EQ(TweenSystem::Runner().ActiveCount(), 0u);
    }
    EXPECT_EQ(TweenSystem::Runner().ActiveCount(), 1u);
    first.reset();
    EXPECT_EQ(held.use_count(), 1);
}
