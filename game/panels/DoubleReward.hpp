#pragma once
#include "engine/core/Component.hpp"

namespace pk {

class Button;

// A stand-alone doubling button: a completed rewarded advert pays the attempt's coins once
// more. It pays at most once per attempt and then stops taking clicks.
class DoubleReward : public Component {
public:
    Ref<Button> button;  // defaults to the button on this object

    void Awake() override;
    void DoubleAds();
    bool used() const { return used_; }

private:
    bool used_ = false;
    bool waiting_ = false;
};

}  // namespace pk
