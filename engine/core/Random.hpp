#pragma once
#include <cstdint>

namespace pk {

// The one seeded random source (PCG32). Same seed, same sequence, on every platform.
class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // Integer in [a, b); returns a when b <= a.
    int Range(int a, int b);
    // Float in [a, b].
    float Range(float a, float b);
    float Value();  // [0, 1]

    // The running engine's source.
    static Random& Shared();

private:
    uint64_t state_ = 0, inc_ = 0;
};

}  // namespace pk
