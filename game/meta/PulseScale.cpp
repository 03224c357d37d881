/*
 * Drives the object's scale from a clock that restarts on enable, and restores scale 1 on disable.
 */
#include "game/meta/PulseScale.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"

namespace pk {

PK_REGISTER_COMPONENT(PulseScale, [](TypeBuilder<PulseScale>& t) {
    t.Field("amount", &PulseScale::amount).Field("period", &PulseScale::period);
});

void PulseScale::OnEnable() { t_ = 0; }

void PulseScale::Update() {
    t_ += Time::unscaledDeltaTime();
    // With period 1.2 and amount 0.06 the scale is 1.06 at 0.6 s and 1 again at 1.2 s.
    float beat = period > 0 ? 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * t_ / period) : 0;
    float s = 1 + amount * beat;
    transform()->SetLocalScale({s, s});
}

void PulseScale::OnDisable() { transform()->SetLocalScale({1, 1}); }

}  // namespace pk
