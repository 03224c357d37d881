/*
 * Lets a Transform be tweened by supplying the tweens:: helpers with a getter and a setter that
 * call it. The lambdas capture the raw pointer, so the owner token from LifeOf is what stops the
 * runner from calling them once the object is gone. The runner passed in does the updating, and
 * DOKill has to be given that same runner to find the tweens again.
 */
#pragma once
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenShortcuts.hpp"

// Transform tweens. The object's life token guards every touch, so a tween on an object that
// was destroyed ends quietly; the transform is the key, for DOKill.
namespace pk {

// Dereferences both the transform and its game object, so both must exist when a tween is made.
inline TweenRunner::Owner LifeOf(Transform* t) { return t->gameObject()->Life(); }

inline Tween DOMove(TweenRunner& r, Transform* t, Vec2 end, float duration) {
    return tweens::Move(
        r, LifeOf(t), t, [t] { return t->position(); }, [t](Vec2 p) { t->SetPosition(p); }, end, duration);
}
inline Tween DOLocalMove(TweenRunner& r, Transform* t, Vec2 end, float duration) {
    return tweens::Move(
        r, LifeOf(t), t, [t] { return t->localPosition(); }, [t](Vec2 p) { t->SetLocalPosition(p); }, end, duration);
}
// Getter and setter carry the whole Vec2 although end is one coordinate; axis tells
// tweens::MoveAxis which one is meant.
inline Tween DOMoveAxis(TweenRunner& r, Transform* t, tweens::Axis axis, float end, float duration) {
    return tweens::MoveAxis(
        r, LifeOf(t), t, [t] { return t->position(); }, [t](Vec2 p) { t->SetPosition(p); }, axis, end, duration);
}
inline Tween DOMoveX(TweenRunner& r, Transform* t, float end, float duration) {
    return DOMoveAxis(r, t, tweens::Axis::X, end, duration);
}
inline Tween DOMoveY(TweenRunner& r, Transform* t, float end, float duration) {
    return DOMoveAxis(r, t, tweens::Axis::Y, end, duration);
}
inline Tween DOLocalMoveAxis(TweenRunner& r, Transform* t, tweens::Axis axis, float end, float duration) {
    return tweens::MoveAxis(
        r, LifeOf(t), t, [t] { return t->localPosition(); }, [t](Vec2 p) { t->SetLocalPosition(p); }, axis, end,
        duration);
}
inline Tween DOLocalMoveX(TweenRunner& r, Transform* t, float end, float duration) {
    return DOLocalMoveAxis(r, t, tweens::Axis::X, end, duration);
}
inline Tween DOLocalMoveY(TweenRunner& r, Transform* t, float end, float duration) {
    return DOLocalMoveAxis(r, t, tweens::Axis::Y, end, duration);
}
inline Tween DORotate(TweenRunner& r, Transform* t, float endDegrees, float duration) {
    return tweens::Rotate(
        r, LifeOf(t), t, [t] { return t->rotation(); }, [t](float d) { t->SetRotation(d); }, endDegrees, duration);
}
inline Tween DOLocalRotate(TweenRunner& r, Transform* t, float endDegrees, float duration) {
    return tweens::Rotate(
        r, LifeOf(t), t, [t] { return t->localRotation(); }, [t](float d) { t->SetLocalRotation(d); }, endDegrees,
        duration);
}
inline Tween DOScale(TweenRunner& r, Transform* t, Vec2 end, float duration) {
    return tweens::Scale(
        r, LifeOf(t), t, [t] { return t->localScale(); }, [t](Vec2 s) { t->SetLocalScale(s); }, end, duration);
}
// Uniform scale: an end of 2 becomes {2, 2}.
inline Tween DOScale(TweenRunner& r, Transform* t, float end, float duration) {
    return DOScale(r, t, Vec2{end, end}, duration);
}
// Acts on every live tween keyed by this transform, whether it moves, rotates or scales it, and
// returns the number killed. With complete set, each jumps to its end value and runs OnComplete
// first. A null t kills nothing and returns 0.
inline int DOKill(TweenRunner& r, Transform* t, bool complete = false) { return r.KillTweensOf(t, complete); }

}  // namespace pk
