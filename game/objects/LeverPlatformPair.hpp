#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Registry.hpp"

namespace pk {

// Two platforms that a lever (a body on a hinge) moves apart: platform1 toward pos1 and
// platform2 toward pos2, each by at most speed per second.
class LeverPlatformPair : public Component {
public:
    Ref<GameObject> platform1, platform2;
    Ref<GameObject> pos1, pos2;
    float speed = 1;

    // The z of a lever's turn as a unit quaternion: above 0 while it is thrown counter-clockwise
    // (by less than half a turn), below 0 the other way; 0 for a missing lever.
    static float LeverZ(const Ref<GameObject>& lever);

protected:
    void MovePair(Vec2 goal1, Vec2 goal2, float dt);
    Vec2 Pos1() const;
    Vec2 Pos2() const;
};

template <class T>
TypeBuilder<T>& LeverPairFields(TypeBuilder<T>& t) {
    return t.Field("platform1", &T::platform1)
        .Required()
        .Field("platform2", &T::platform2)
        .Required()
        .Field("pos1", &T::pos1)
        .Required()
        .Field("pos2", &T::pos2)
        .Required()
        .Field("speed", &T::speed);
}

}  // namespace pk
