#pragma once
#include "game/objects/LeverPlatformPair.hpp"

namespace pk {

// Opens the pair while this lever is thrown; they stay where they got to otherwise.
class Move2Platform : public LeverPlatformPair {
public:
    void Update() override;
};

}  // namespace pk
