#pragma once
#include <functional>
#include <utility>

#include "engine/tween/TweenRunner.hpp"

// Ready-made tweens for the usual properties, written against getter/setter pairs so that the
// object model's adapters only have to supply the accessors.
namespace pk::tweens {

enum class Axis { X, Y };

using Vec2Get = std::function<Vec2()>;
using Vec2Set = std::function<void(Vec2)>;

inline Tween Move(TweenRunner& r, TweenRunner::Owner owner, const void* key, Vec2Get get, Vec2Set set, Vec2 end,
                  float duration) {
    return r.To(std::move(owner), key, std::move(get), std::move(set), end, duration);
}

// Moves one coordinate; the other is read back on every step, so a second tween (or code)
// may drive it at the same time.
inline Tween MoveAxis(TweenRunner& r, TweenRunner::Owner owner, const void* key, Vec2Get get, Vec2Set set, Axis axis,
                      float end, float duration) {
    auto read = [get, axis] {
        Vec2 p = get();
        return axis == Axis::X ? p.x : p.y;
    };
    auto write = [get = std::move(get), set = std::move(set), axis](float v) {
        Vec2 p = get();
        (axis == Axis::X ? p.x : p.y) = v;
        set(p);
    };
    return r.To(std::move(owner), key, std::move(read), std::move(write), end, duration);
}

inline Tween Rotate(TweenRunner& r, TweenRunner::Owner owner, const void* key, std::function<float()> get,
                    std::function<void(float)> set, float endDegrees, float duration) {
    return r.To(std::move(owner), key, std::move(get), std::move(set), Degrees{endDegrees}, duration);
}

inline Tween Scale(TweenRunner& r, TweenRunner::Owner owner, const void* key, Vec2Get get, Vec2Set set, Vec2 end,
                   float duration) {
    return r.To(std::move(owner), key, std::move(get), std::move(set), end, duration);
}

inline Tween Scale(TweenRunner& r, TweenRunner::Owner owner, const void* key, Vec2Get get, Vec2Set set, float end,
                   float duration) {
    return Scale(r, std::move(owner), key, std::move(get), std::move(set), Vec2{end, end}, duration);
}

// Fades a colour's alpha, leaving its other channels to whoever else sets them.
inline Tween Fade(TweenRunner& r, TweenRunner::Owner owner, const void* key, std::function<Color()> get,
                  std::function<void(Color)> set, float alpha, float duration) {
    auto read = [get] { return get().a; };
    auto write = [get = std::move(get), set = std::move(set)](float a) {
        Color c = get();
        c.a = a;
        set(c);
    };
    return r.To(std::move(owner), key, std::move(read), std::move(write), alpha, duration);
}

// Fades a plain alpha value (a canvas group, a sprite's opacity).
inline Tween Fade(TweenRunner& r, TweenRunner::Owner owner, const void* key, std::function<float()> get,
                  std::function<void(float)> set, float alpha, float duration) {
    return r.To(std::move(owner), key, std::move(get), std::move(set), alpha, duration);
}

}  // namespace pk::tweens
