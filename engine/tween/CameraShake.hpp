#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Random.hpp"
#include "engine/tween/ShakeNoise.hpp"
#include "engine/tween/ShakePresets.hpp"

namespace pk {

struct ShakeHandle {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool IsNull() const { return index == UINT32_MAX; }
    bool operator==(const ShakeHandle&) const = default;
};

// Camera shakes: one-shots (fade in, then out) and constant shakes (fade in, hold until
// stopped). Update sums every running shake into one position offset (world units) and one
// rotation offset (degrees) that the camera adds to its pose. Each shake's strength follows
// a smoothstep of its fade, so it eases into and out of stillness; once every shake has faded
// the offsets are exactly zero. The noise comes from the seed given here, nothing global.
class CameraShake {
public:
    explicit CameraShake(uint64_t seed = 1);

    ShakePresets& presets() { return presets_; }
    const ShakePresets& presets() const { return presets_; }
    bool LoadPresets(const std::string& path, std::string& error) { return presets_.LoadFile(path, error); }

    // Any preset plays either way: ShakeOnce fades in and straight out again, StartShake holds
    // at full strength until StopShake. An unknown name logs a warning and returns a null handle.
    ShakeHandle ShakeOnce(std::string_view preset);
    ShakeHandle ShakeOnce(const ShakePreset& preset);
    ShakeHandle StartShake(std::string_view preset);
    ShakeHandle StartShake(const ShakePreset& preset);
    // Fades the shake out over fadeOutTime seconds from wherever its fade stands (0: gone at
    // the next Update).
    void StopShake(ShakeHandle h, float fadeOutTime);
    void StopAll(float fadeOutTime);

    bool IsShaking(ShakeHandle h) const;
    // The shake's present strength (magnitude after fading), before the intensity scale.
    float Amplitude(ShakeHandle h) const;
    size_t ActiveCount() const;

    // The "reduce camera shake" setting: 1 full, 0 none.
    void SetIntensityScale(float scale);
    float intensityScale() const { return intensity_; }

    void Update(float dt) {
        if (free_.size() == instances_.size()) {  // every slot free: nothing shakes
            position_ = {};
            rotation_ = 0;
            return;
        }
        Advance(dt);
    }
    Vec2 positionOffset() const { return position_; }
    float rotationOffset() const { return rotation_; }

private:
    void Advance(float dt);
    enum class Phase : uint8_t { Free, FadingIn, Holding, FadingOut };
    struct Instance {
        uint32_t generation = 0;
        Phase phase = Phase::Free;
        ShakePreset params;
        float fade = 0;      // 0..1, before smoothing
        double tick = 0;     // noise time
        double offset[3]{};  // where each channel (x, y, rotation) reads the noise
    };
    ShakeHandle Start(const ShakePreset& preset, bool sustained);
    Instance* Get(ShakeHandle h);
    const Instance* Get(ShakeHandle h) const;
    static float Envelope(const Instance& s);

    ShakePresets presets_;
    Random random_;
    ShakeNoise noise_;
    std::vector<Instance> instances_;
    std::vector<uint32_t> free_;
    float intensity_ = 1;
    Vec2 position_{};
    float rotation_ = 0;
};

}  // namespace pk
