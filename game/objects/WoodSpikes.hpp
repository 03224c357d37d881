#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace pk {

// Rising stakes: each time the player walks into the zone, the stakes in `wood` rise one
// after another, each `time` seconds after the last, to a local height drawn between min and
// max, taking `time` seconds to get there. Every entry starts another run and new heights.
class WoodSpikes : public Component {
public:
    std::vector<Ref<GameObject>> wood;
    float time = 0.2f;
    float min = 0, max = 1;
    bool triger = false;  // a run is going on

    void OnTriggerEnter2D(Collider2D* other) override;

private:
    Routine Rise();
    void Rise(GameObject* spike, float height);
};

}  // namespace pk
