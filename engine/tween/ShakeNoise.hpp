#pragma once
#include <array>
#include <cstdint>

namespace pk {

// Smooth 1D gradient noise in [-1, 1], repeating every 256 units, built from a seed so that
// a shake replays identically.
class ShakeNoise {
public:
    static constexpr double kPeriod = 256.0;
    explicit ShakeNoise(uint64_t seed);
    float Sample(double x) const;

private:
    std::array<float, 256> gradients_{};
};

}  // namespace pk
