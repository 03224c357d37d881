#pragma once
#include "game/objects/LeverPlatformPair.hpp"

namespace pk {

// Opens the pair while three levers stand in the combination (up, down, up) and closes it
// again, back to where the platforms started, as soon as they do not.
class Move2Platform1 : public LeverPlatformPair {
public:
    Ref<GameObject> canGat1, canGat2, canGat3;  // the levers

    void Start() override;
    void Update() override;
    bool CombinationSet() const;

private:
    Vec2 start1_, start2_;  // where the platforms stood on start
};

}  // namespace pk
