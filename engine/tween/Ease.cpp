/*
 * Maps progress from 0 to 1 through a chosen easing curve, and turns curves into names and back.
 * Evaluate settles both ends first, reads param as the one shape setting the curve needs, then
 * dispatches. Most curves exist only as an In form, from which Out and InOut derive the other two.
 */
#include "engine/tween/Ease.hpp"

#include <array>
#include <cmath>

#include "engine/core/Math.hpp"

namespace pk::ease {
namespace {

// Indexed by enum value, so the names must stay in enum order. The size assumes Flash is the last
// enumerator; one added after it would fall outside the table.
constexpr std::array<std::string_view, static_cast<size_t>(Ease::Flash) + 1> kNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
    "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",      "OutBack",
    "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce", "Flash",
};

// Four pieces of the same parabola, each shifted and raised so that neighbours meet at 1, since n
// equals d squared. The low points climb towards 1: 0, 0.75, 0.9375, 0.984375. For example, t =
// 1.5 / d, about 0.545, gives 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic with amplitude 1: the decaying sine starts a quarter period early so that it meets 0.
float InElastic(float t, float period) {
    float s = period / 4.0f;
    return -std::exp2(10.0f * (t - 1.0f)) * std::sin((t - 1.0f - s) * 2.0f * kPi / period);
}

// A triangle wave with an odd number of strokes, so the last one rises and ends at 1. With flashes
// = 1 there are 3: t = 0.4 gives u = 1.2, a falling stroke at 0.2, hence 0.8.
float Flash(float t, int flashes) {
    float strokes = static_cast<float>(2 * flashes + 1);
    float u = t * strokes;
    float k = std::floor(u);
    float f = u - k;
    return (static_cast<int>(k) % 2 == 0) ? f : 1.0f - f;
}

// Out and InOut forms built from an In curve.
template <class F>
float Out(F in, float t) {
    // Turns the In curve half a turn about its centre: quad at 0.25 gives 1 - 0.75 * 0.75 =
    // 0.4375.
    return 1.0f - in(1.0f - t);
}
template <class F>
float InOut(F in, float t) {
    // The In curve at half size, then its mirror image; they meet at 0.5 because in(1) is 1. Quad
    // at 0.75 gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? in(2.0f * t) / 2.0f : 1.0f - in(2.0f - 2.0f * t) / 2.0f;
}

float Power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

}  // namespace

float Evaluate(Ease e, float t, float param) {
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    // Returning exactly 1 spares callers the rounding of the formulas and makes Flash end on its
    // peak.
    if (t >= 1.0f) return 1.0f;
    // A negative param selects the default. Zero is a real setting for overshoot (back becomes a
    // plain cubic) and for flashes (a single stroke), but not for period, which is a divisor.
    float overshoot = param >= 0 ? param : kDefaultOvershoot;
    float period = param > 0 ? param : kDefaultPeriod;
    int flashes = param >= 0 ? static_cast<int>(param) : kDefaultFlashes;

    auto sine = [](float x) { return 1.0f - std::cos(x * kPi / 2.0f); };
    auto quad = [](float x) { return Power(x, 2); };
    auto cubic = [](float x) { return Power(x, 3); };
    auto quart = [](float x) { return Power(x, 4); };
    auto quint = [](float x) { return Power(x, 5); };
    // The bare formula gives 2^-10, about 0.001, at x = 0, so that end is pinned to 0.
    auto expo = [](float x) { return x <= 0.0f ? 0.0f : std::exp2(10.0f * x - 10.0f); };
    auto circ = [](float x) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - x * x)); };
    // Dips below 0 before rising: with overshoot 1, x = 0.25 gives 0.03125 - 0.0625 = -0.03125.
    // Callers must accept results outside 0..1 from the Back and Elastic curves.
    auto back = [overshoot](float x) { return (overshoot + 1.0f) * x * x * x - overshoot * x * x; };
    auto elastic = [period](float x) { return x <= 0.0f ? 0.0f : x >= 1.0f ? 1.0f : InElastic(x, period); };
    auto bounce = [](float x) { return 1.0f - OutBounce(1.0f - x); };

    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return sine(t);
        case Ease::OutSine:
            return Out(sine, t);
        case Ease::InOutSine:
            return InOut(sine, t);
        case Ease::InQuad:
            return quad(t);
        case Ease::OutQuad:
            return Out(quad, t);
        case Ease::InOutQuad:
            return InOut(quad, t);
        case Ease::InCubic:
            return cubic(t);
        case Ease::OutCubic:
            return Out(cubic, t);
        case Ease::InOutCubic:
            return InOut(cubic, t);
        case Ease::InQuart:
            return quart(t);
        case Ease::OutQuart:
            return Out(quart, t);
        case Ease::InOutQuart:
            return InOut(quart, t);
        case Ease::InQuint:
            return quint(t);
        case Ease::OutQuint:
            return Out(quint, t);
        case Ease::InOutQuint:
            return InOut(quint, t);
        case Ease::InExpo:
            return expo(t);
        case Ease::OutExpo:
            return Out(expo, t);
        case Ease::InOutExpo:
            return InOut(expo, t);
        case Ease::InCirc:
            return circ(t);
        case Ease::OutCirc:
            return Out(circ, t);
        case Ease::InOutCirc:
            return InOut(circ, t);
        case Ease::InBack:
            return back(t);
        case Ease::OutBack:
            return Out(back, t);
        case Ease::InOutBack:
            return InOut(back, t);
        case Ease::InElastic:
            return elastic(t);
        case Ease::OutElastic:
            return Out(elastic, t);
        case Ease::InOutElastic:
            return InOut(elastic, t);
        case Ease::InBounce:
            return bounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(bounce, t);
        case Ease::Flash:
            return Flash(t, flashes);
    }
    // Reached only by a value that names no enumerator; it eases linearly, matching the fallback
    // in Name.
    return t;
}

std::string_view Name(Ease e) {
    auto i = static_cast<size_t>(e);
    return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

// Matches exactly, including case. An unknown name gives nullopt, so a caller can tell it from a
// real "Linear".
std::optional<Ease> FromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace pk::ease
