#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace pk {

// A light receiver (tagged "pos"): while a light beam ends on it (`move`, written by the
// beam) it shows `lightActive` and carries `Rope` toward `pos2`; unlit it shows
// `lighDeactive` and lets `Rope` go back toward `pos1`, at `time` units a second.
class RopeMove : public Component {
public:
    Ref<GameObject> Rope;
    Ref<GameObject> pos1, pos2;  // stay where they are in the world once started
    bool move = false;
    std::string lightActive, lighDeactive;  // sprites of the receiver
    float time = 2;                         // speed, units per second

    void Start() override;
    void Update() override;

    // The beams' bookkeeping: the frame a beam last ended on this receiver, so that a second
    // beam leaving it does not put out a light the first still gives.
    long litFrame = -1;
};

}  // namespace pk
