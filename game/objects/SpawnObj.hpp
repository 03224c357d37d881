#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/tween/CameraShake.hpp"

namespace pk {

// Stone rain: the player walking into the zone starts the rain, which drops the pooled
// content `arrow` every `time` seconds at a random x between pos1 and pos2 (at pos1's
// height) until the scene ends. However often the zone is entered, one rain runs. Each entry
// also switches the camera's constant shake: on (the third constant preset) when it was off,
// off (smoothed over 0.3 s) when it was on.
class SpawnObj : public Component {
public:
    static constexpr int kShakePreset = 2;  // among the constant-shake presets
    static constexpr float kShakeStopSmoothing = 0.3f;

    Ref<GameObject> pos1, pos2;
    float time = 0.5f;
    std::string arrow;  // pooled content name
    int constantShaking = 0;

    void OnTriggerEnter2D(Collider2D* other) override;
    void OnDisable() override;

    bool raining() const;

private:
    void ToggleShake();
    Routine Rain();
    RoutineHandle rain_;
    ShakeHandle shake_;
};

}  // namespace pk
