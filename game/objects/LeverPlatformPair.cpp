/*
 * Helpers for components that drive two platforms by lever: the derived class reads the levers,
 * picks two goals and calls MovePair with the frame time.
 */
#include "game/objects/LeverPlatformPair.hpp"

#include "game/objects/ObjectMotion.hpp"

namespace pk {

float LeverPlatformPair::LeverZ(const Ref<GameObject>& lever) {
    return lever ? motion::QuaternionZ(lever->transform()->rotation()) : 0.0f;
}

// Neither getter tests its reference, so callers must check pos1 and pos2 first.
Vec2 LeverPlatformPair::Pos1() const { return pos1->transform()->position(); }
Vec2 LeverPlatformPair::Pos2() const { return pos2->transform()->position(); }

void LeverPlatformPair::MovePair(Vec2 goal1, Vec2 goal2, float dt) {
    if (!platform1 || !platform2) return;
    motion::StepToward(platform1->transform(), goal1, speed * dt);
    motion::StepToward(platform2->transform(), goal2, speed * dt);
}

}  // namespace pk
