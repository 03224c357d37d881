/*
 * Advances a 64-bit state and scrambles it into 32 bits, from which the integer and float draws
 * are derived; a draw takes one step, so an added or dropped call shifts everything after it.
 */
#include "engine/core/Random.hpp"

#include "engine/core/Engine.hpp"

namespace pk {

void Random::Seed(uint64_t seed) {
    state_ = 0;
    // The increment is forced odd, which the generator needs for its full period.
    inc_ = (seed << 1u) | 1u;
    NextU32();
    state_ += seed ^ 0x853c49e6748fea9bULL;
    NextU32();
}

uint32_t Random::NextU32() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Scales the draw by multiply and shift: with a span of 10, a draw of 0x80000000 gives 5. The
    // 64-bit span keeps extreme bounds from overflowing.
    return static_cast<int>(a + static_cast<int64_t>((static_cast<uint64_t>(NextU32()) * span) >> 32));
}

float Random::Value() { return static_cast<float>(NextU32() / 4294967295.0); }

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

Random& Random::Shared() { return Engine::Current().random(); }

}  // namespace pk
