/*
 * Draws 256 random slopes from the seed, then blends the two slopes around a position into a value
 * that is 0 at whole numbers.
 */
#include "engine/tween/ShakeNoise.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.hpp"

namespace pk {

ShakeNoise::ShakeNoise(uint64_t seed) {
    Random random(seed);
    for (float& g : gradients_) g = random.Range(-1.0f, 1.0f);
}

float ShakeNoise::Sample(double x) const {
    x = std::fmod(x, kPeriod);
    // fmod keeps the sign, so -0.5 becomes 255.5; a tiny negative can round up to 256, which the
    // mask below wraps to 0.
    if (x < 0) x += kPeriod;
    auto cell = static_cast<int>(std::floor(x));
    auto f = static_cast<float>(x - cell);
    float g0 = gradients_[static_cast<size_t>(cell & 255)];
    float g1 = gradients_[static_cast<size_t>((cell + 1) & 255)];
    float u = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
    // Two unit gradients meet at most 0.5 in between; doubling fills [-1, 1].
    float n = 2.0f * (g0 * f + (g1 * (f - 1.0f) - g0 * f) * u);
    return std::clamp(n, -1.0f, 1.0f);
}

}  // namespace pk
