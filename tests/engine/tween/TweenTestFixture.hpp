#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/tween/TweenRunner.hpp"

namespace pk::test {

// A stand-in target with a liveness token, counting every touch so that a test can show
// that a dead target was left alone.
struct Box {
    float x = 0;
    Vec2 p{};
    float angle = 0;
    int gets = 0, sets = 0;
    std::shared_ptr<int> life = std::make_shared<int>(0);
};

class TweenTest : public ::testing::Test {
protected:
    TweenTest() { runner.SetDefaultEase(Ease::Linear); }

    Tween MoveX(Box& b, float end, float duration) {
        return runner.To(
            b.life, &b,
            [&b] {
                ++b.gets;
                return b.x;
            },
            [&b](float v) {
                ++b.sets;
                b.x = v;
            },
            end, duration);
    }
    // Steps of a quarter second keep every time in these tests exact in binary.
    void Run(float seconds, float dt = 0.25f) {
        for (float t = 0; t < seconds; t += dt) runner.Update(dt, dt);
    }

    TweenRunner runner;
    Box box;
};

}  // namespace pk::test
