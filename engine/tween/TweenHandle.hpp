#pragma once
#include <cstdint>

namespace pk {

// Names one tween or sequence in a TweenRunner. A slot's generation moves on when the tween
// ends, so a handle kept after that reads as inactive instead of reaching a newer tween.
struct TweenHandle {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool IsNull() const { return index == UINT32_MAX; }
    bool operator==(const TweenHandle&) const = default;
};

enum class LoopType {
    Restart,      // every loop runs start -> end
    Yoyo,         // odd loops run back, end -> start
    Incremental,  // every loop continues from where the last one ended
};

// An end value meant as an angle in degrees: absolute targets turn the shortest way round,
// relative ones turn by exactly the amount given (By(Degrees{360}) is a full spin).
struct Degrees {
    float value = 0;
};

}  // namespace pk
