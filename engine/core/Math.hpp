/*
 * Supplies the float vector, colour and angle arithmetic of the engine as small value types and
 * free functions. Most operations return a new value and keep no state; the smoothing functions
 * instead update a velocity that the caller holds between calls.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pk {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison per component, so results of rounding arithmetic may differ where they look
    // equal.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when lengths are only compared; the other side must be squared as
    // well.
    constexpr float SqrLength() const { return x * x + y * y; }
    // A vector of length 1e-9 or less gives (0, 0) instead of a division by almost zero, so
    // callers can't count on a unit length.
    Vec2 Normalized() const {
        float l = Length();
        return l > 1e-9f ? Vec2{x / l, y / l} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    // Positive when b lies counterclockwise of a with y pointing up: (1, 0) and (0, 1) give 1,
    // swapped they give -1.
    static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // t is not clamped: from 0 to 10, a t of 1.5 gives 15.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    // Moves a toward b by at most maxDelta, never past it.
    static Vec2 MoveTowards(Vec2 a, Vec2 b, float maxDelta) {
        Vec2 d = b - a;
        float l = d.Length();
        // Returning b itself ends the motion exactly on the target and keeps the division below
        // away from a zero length. From (0, 0) toward (3, 4) with maxDelta 1, l is 5 and the
        // result is (0.6, 0.8).
        if (l <= maxDelta || l < 1e-9f) return b;
        return a + d / l * maxDelta;
    }
    // Counterclockwise for positive degrees with y up: (1, 0) turned by 90 becomes (0, 1), up to
    // rounding.
    static Vec2 Rotate(Vec2 v, float degrees) {
        float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
        return {v.x * c - v.y * s, v.x * s + v.y * c};
    }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // Alpha is blended like the other channels, and t is not clamped here either.
    static constexpr Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // "#rrggbb" or "#rrggbbaa"; returns false on anything else.
    static bool Parse(const char* text, Color& out);
    uint32_t ToRGBA8() const;
};

namespace math {
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float MoveTowards(float a, float b, float maxDelta) {
    // Checked before stepping, so the value can't swing around b: from 4 toward 10 by 3 it goes to
    // 7, then to 10.
    if (std::fabs(b - a) <= maxDelta) return b;
    return a + (b > a ? maxDelta : -maxDelta);
}
// Signed shortest difference from a to b in degrees, in (-180, 180].
inline float DeltaAngle(float a, float b) {
    // fmod keeps the sign of b - a and leaves a value between -360 and 360, so one turn added or
    // removed is enough. From 350 to 10 it gives -340, which becomes 20; exactly -180 becomes 180.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}
// Critically damped spring toward target; velocity is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed = 1e30f);
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float dt, float maxSpeed = 1e30f);
}  // namespace math

}  // namespace pk
