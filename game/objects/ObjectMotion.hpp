#pragma once
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace pk {

class Collider2D;
class GameObject;
class Transform;

// Small helpers shared by the plates and the platforms.
namespace motion {

// Places t at most maxDelta closer to goal in a straight line, landing exactly on it.
// Returns true when t is now on the goal.
bool StepToward(Transform* t, Vec2 goal, float maxDelta);

// The carry-and-turn drive of the lifting plates, once per physics step: target moves toward
// pos1 while pressed or pos2 while released by at most speed * step; while it has not
// arrived, the optional turning part turns about its own z by -speed (pressed) or +speed
// degrees per step, so a gear turns while the load travels and stops when it arrives.
void CarryAndTurn(Transform* target, Vec2 pos1, Vec2 pos2, Transform* rotate, float speed, bool pressed, float step);

// The z component of a turn of `degrees` about z as a unit quaternion: positive while the
// object is turned counter-clockwise by less than half a turn. Levers are read this way.
float QuaternionZ(float degrees);

// The object of a collider touching a trigger area, or null.
GameObject* ObjectOf(Collider2D* other);

// Player, rock or box: what is heavy enough for the picky plates.
bool IsWeighty(const GameObject* go);

}  // namespace motion
}  // namespace pk
