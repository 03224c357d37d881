#pragma once
#include <cstdint>

namespace pk {

// How a keyframe eases into the next one. Bezier curves follow the CSS cubic-bezier form:
// control points (x1, y1) and (x2, y2) between (0, 0) and (1, 1); x must stay in 0..1 so the
// curve is a function of time, y may overshoot for a springy settle.
struct KeyCurve {
    enum class Type : uint8_t { Linear, Stepped, Bezier };
    Type type = Type::Linear;
    float x1 = 0, y1 = 0, x2 = 1, y2 = 1;

    static KeyCurve Linear() { return {}; }
    static KeyCurve Stepped() { return {Type::Stepped}; }
    static KeyCurve Bezier(float x1, float y1, float x2, float y2) { return {Type::Bezier, x1, y1, x2, y2}; }

    // Maps the fraction of the way between two keys (0..1) to the fraction of the value change.
    float Apply(float t) const;
};

}  // namespace pk
