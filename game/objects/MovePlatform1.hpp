#pragma once
#include "engine/core/Component.hpp"

namespace pk {

class ParticleSystem;

// A crusher: after a real-time start delay it drops to EndPoint (slow start, fast landing,
// dust on arrival) and climbs back to StartPoint, waiting at each end, for ever.
class MovePlatform1 : public Component {
public:
    Ref<GameObject> platform;
    float timeMove = 3;                                               // seconds of each move
    float downWaitingDelay = 0, topWaitingDelay = 0, delayStart = 0;  // seconds
    Ref<ParticleSystem> efect;                                        // optional: played on landing
    Ref<GameObject> StartPoint, EndPoint;

    void Start() override;
    Routine Run();
};

}  // namespace pk
