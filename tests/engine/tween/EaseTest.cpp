/*
 * Checks every listed easing curve against a table of midpoint values, then the extra parameter
 * that Flash and Back take. The ends are compared exactly, because a tween has to land on its
 * target and not close to it, while values in between get a small tolerance.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.hpp"

using namespace pk;

namespace {
struct EaseCase {
    Ease ease;
    float half;  // value at t = 0.5, from the curve's closed form
};

const EaseCase kCases[] = {
    {Ease::Linear, 0.5f},       {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
    {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},
    {Ease::InOutCirc, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f}, {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},  {Ease::Flash, 0.5f},
};
}  // namespace

TEST(Ease, EveryCurveStartsAtZeroPassesItsMidpointAndEndsExactlyAtOne) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(ease::Name(c.ease)));
        EXPECT_EQ(ease::Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(ease::Evaluate(c.ease, 0.5f), c.half, 1e-5f);
        EXPECT_EQ(ease::Evaluate(c.ease, 1.0f), 1.0f);
        // Outside [0, 1] the curve holds its ends.
        EXPECT_EQ(ease::Evaluate(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(ease::Evaluate(c.ease, 2.0f), 1.0f);
        // Name and FromName must be inverses for each curve in the table.
        EXPECT_EQ(ease::FromName(ease::Name(c.ease)), c.ease);
    }
}

TEST(Ease, FlashRunsOutAndBackOncePerFlashThenRisesToTheEnd) {
    // Two flashes: five strokes 0->1->0->1->0->1.
    const float t[] = {0.1f, 0.2f, 0.4f, 0.6f, 0.8f, 0.9f, 0.999f};
    // Five strokes last 0.2 each: t = 0.1 is half way up the first, t = 0.9 half way up the last,
    // and t = 0.999 is 0.199 / 0.2 = 0.995 of the way.
    const float v[] = {0.5f, 1.0f, 0.0f, 1.0f, 0.0f, 0.5f, 0.995f};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(ease::Evaluate(Ease::Flash, t[i], 2), v[i], 1e-4f) << "t=" << t[i];
    EXPECT_EQ(ease::Evaluate(Ease::Flash, 1.0f, 2), 1.0f);
}

TEST(Ease, BackOvershootIsTunable) {
    EXPECT_NEAR(ease::Evaluate(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);  // no overshoot: cubic
    // A larger overshoot dips further below zero: at 3.0 the curve gives 4 * 0.125 - 3 * 0.25 =
    // -0.25, against about -0.088 by default.
    EXPECT_LT(ease::Evaluate(Ease::InBack, 0.5f, 3.0f), ease::Evaluate(Ease::InBack, 0.5f));
    EXPECT_EQ(ease::FromName("Wobbly"), std::nullopt);
}
