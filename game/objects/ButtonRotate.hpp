#pragma once
#include "game/objects/PairTurner.hpp"
#include "game/objects/PushButtonBase.hpp"
#include "game/objects/TurnAngles.hpp"

namespace pk {

// A simple plate that turns two parts: both toward `start` while up; while down, target1
// toward `end` and target2 a half turn.
class ButtonRotate : public PushButtonBase {
public:
    Ref<GameObject> target1, target2;
    TurnAngles start, end;
    float time = 1;  // seconds of each fresh turn tween

    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

private:
    PairTurner turner_;
};

}  // namespace pk
