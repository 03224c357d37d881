#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// A thing the traps take from the content pool (arrows, falling rocks) or copy (rolling
// stones). It goes back once per activation: when its owner says so (GiveBack), when it has
// been out for `lifetime` seconds of game time, or when it falls below `lowestY`, so that
// what never hits anything does not pile up. Something not from the pool is destroyed.
class PooledItem : public Component {
public:
    float lifetime = 8;   // game seconds; 0 or less: no limit
    float lowestY = -30;  // world y below which it is out of the world

    void OnEnable() override;
    void Update() override;

    // Hands it back to the pool; false when it already went back in this activation.
    bool GiveBack();
    bool givenBack() const { return givenBack_; }
    int activations() const { return activations_; }

private:
    double since_ = 0;
    bool givenBack_ = false;
    int activations_ = 0;
};

}  // namespace pk
