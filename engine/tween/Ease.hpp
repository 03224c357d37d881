#pragma once
#include <optional>
#include <string_view>

namespace pk {

// Easing curves: f(0) = 0 and f(1) = 1 exactly for every one of them.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    // Flicker: with N flashes the value runs to the end and back N times, then rises to the
    // end once more, in 2N+1 equal linear strokes. It ends exactly on the end value. Good for
    // blinking (invincibility, "tap here" hints) where the final state must be the target.
    Flash,
};

namespace ease {
constexpr float kDefaultOvershoot = 1.70158f;  // Back
constexpr float kDefaultPeriod = 0.3f;         // Elastic, in units of the whole curve
constexpr int kDefaultFlashes = 3;             // Flash

// t is clamped to [0, 1]. param tunes the family: Back overshoot, Elastic period, Flash count;
// a negative param means the family's default.
float Evaluate(Ease e, float t, float param = -1.0f);

std::string_view Name(Ease e);
// Accepts the names above ("OutBack"); used by content that names its curve.
std::optional<Ease> FromName(std::string_view name);
}  // namespace ease

}  // namespace pk
