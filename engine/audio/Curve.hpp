#pragma once
#include <vector>

namespace pk {

// A value over time: a constant, or breakpoints [(t, v)...] held flat outside their range.
// Frequencies glide geometrically (equal steps in pitch), everything else linearly.
class Curve {
public:
    struct Point {
        float t = 0, v = 0;
    };
    Curve() = default;
    explicit Curve(float constant) : points_{{0.0f, constant}} {}
    Curve(std::vector<Point> points, bool geometric) : points_(std::move(points)), geometric_(geometric) {}

    float At(float t) const;
    bool IsConstant() const { return points_.size() <= 1; }
    bool Empty() const { return points_.empty(); }
    float First() const { return points_.empty() ? 0.0f : points_.front().v; }
    float EndTime() const { return points_.empty() ? 0.0f : points_.back().t; }

private:
    std::vector<Point> points_;
    bool geometric_ = false;
};

}  // namespace pk
