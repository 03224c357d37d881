/*
 * Maps progress between two keys to eased progress. For a Bezier curve it solves x(s) = t
 * numerically and returns y(s).
 */
#include "engine/anim/skeleton/KeyCurve.hpp"

#include <algorithm>

namespace pk {

namespace {
float CubicAt(float p1, float p2, float s) {
    float u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}
float CubicSlope(float p1, float p2, float s) {
    float u = 1 - s;
    return 3 * u * u * p1 + 6 * u * s * (p2 - p1) + 3 * s * s * (1 - p2);
}
}  // namespace

float KeyCurve::Apply(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (type) {
        case Type::Linear:
            return t;
        case Type::Stepped:
            // Holds the earlier value until the next key is reached.
            return t >= 1.0f ? 1.0f : 0.0f;
        case Type::Bezier:
            break;
    }
    // Find s with x(s) = t: Newton steps, falling back to bisection where the slope is flat.
    float s = t, lo = 0, hi = 1;
    for (int i = 0; i < 12; ++i) {
        float err = CubicAt(x1, x2, s) - t;
        if (err > -1e-5f && err < 1e-5f) break;
        // With x1 and x2 in 0..1, x(s) never falls, so the sign of the error tells which side the
        // root is on. A Newton step leaving this bracket is replaced by its midpoint.
        if (err > 0)
            hi = s;
        else
            lo = s;
        float slope = CubicSlope(x1, x2, s);
        float next = slope > 1e-4f ? s - err / slope : 0.5f * (lo + hi);
        s = (next <= lo || next >= hi) ? 0.5f * (lo + hi) : next;
    }
    return CubicAt(y1, y2, s);
}

}  // namespace pk
