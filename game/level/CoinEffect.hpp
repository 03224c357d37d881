#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// A coin that flies to a counter, then goes back to the content pool.
class CoinEffect : public Component {
public:
    float time = 0.6f;
    Ref<GameObject> target;
    void OnEnable() override;
    void Update() override;
};

}  // namespace pk
