/*
 * Finds the two breakpoints around a time and interpolates between them.
 */
#include "engine/audio/Curve.hpp"

#include <cmath>

namespace pk {

float Curve::At(float t) const {
    if (points_.empty()) return 0.0f;
    if (t <= points_.front().t) return points_.front().v;
    if (t >= points_.back().t) return points_.back().v;
    size_t i = 1;
    while (points_[i].t < t) ++i;
    const Point& a = points_[i - 1];
    const Point& b = points_[i];
    float span = b.t - a.t;
    float x = span > 0 ? (t - a.t) / span : 1.0f;
    // Halfway from 100 to 400 this gives 200, not the linear 250. A ratio needs positive ends, so
    // other values fall through to the linear form.
    if (geometric_ && a.v > 0 && b.v > 0) return a.v * std::pow(b.v / a.v, x);
    return a.v + (b.v - a.v) * x;
}

}  // namespace pk
