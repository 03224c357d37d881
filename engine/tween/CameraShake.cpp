/*
 * Keeps camera shakes in a pool of reusable slots and sums the running ones into one offset. Start
 * fills a slot and returns its index and generation; Get checks both, so a handle to a finished
 * shake is ignored. Stopping a shake only changes its phase and fade time. Advance does the rest:
 * it moves each fade, samples the noise and frees slots whose fade has reached zero.
 */
#include "engine/tween/CameraShake.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"

namespace pk {

// The xor gives the noise a different seed from random_, while one seed still fixes both.
CameraShake::CameraShake(uint64_t seed) : random_(seed), noise_(seed ^ 0x9e3779b97f4a7c15ULL) {
    instances_.reserve(8);
    free_.reserve(8);
}

ShakeHandle CameraShake::ShakeOnce(std::string_view preset) {
    if (const ShakePreset* p = presets_.Find(preset)) return Start(*p, false);
    Log::Warning("CameraShake: no preset named \"" + std::string(preset) + "\"");
    return {};
}

ShakeHandle CameraShake::ShakeOnce(const ShakePreset& preset) { return Start(preset, false); }

ShakeHandle CameraShake::StartShake(std::string_view preset) {
    if (const ShakePreset* p = presets_.Find(preset)) return Start(*p, true);
    Log::Warning("CameraShake: no preset named \"" + std::string(preset) + "\"");
    return {};
}

ShakeHandle CameraShake::StartShake(const ShakePreset& preset) { return Start(preset, true); }

// The preset is copied, so StopShake can change the slot's fadeOut and sustained without touching
// the caller's preset. The generation is left as it is, because old handles must keep failing
// after reuse.
ShakeHandle CameraShake::Start(const ShakePreset& preset, bool sustained) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(instances_.size());
        // May reallocate, so an Instance pointer from Get must not be kept across a Start.
        instances_.emplace_back();
    }
    Instance& s = instances_[index];
    s.params = preset;
    s.params.sustained = sustained;
    s.phase = Phase::FadingIn;
    s.fade = 0;
    s.tick = 0;
    // Random starting points let x, y, rotation and simultaneous shakes read different stretches
    // of the noise instead of moving in step.
    for (double& o : s.offset) o = random_.Range(0.0f, static_cast<float>(ShakeNoise::kPeriod));
    return {index, s.generation};
}

CameraShake::Instance* CameraShake::Get(ShakeHandle h) {
    if (h.index >= instances_.size()) return nullptr;
    Instance& s = instances_[h.index];
    // The phase test matters as well as the generation: StopAll builds handles with the current
    // generation even for free slots, and only the phase turns those away.
    return s.generation == h.generation && s.phase != Phase::Free ? &s : nullptr;
}

const CameraShake::Instance* CameraShake::Get(ShakeHandle h) const { return const_cast<CameraShake*>(this)->Get(h); }

void CameraShake::StopShake(ShakeHandle h, float fadeOutTime) {
    if (Instance* s = Get(h)) {
        s->params.sustained = false;
        // This is the time for a full fade from 1 to 0: a shake stopped at fade 0.5 with 2 seconds
        // is gone after 1. Negative and NaN times become 0.
        s->params.fadeOut = fadeOutTime > 0 ? fadeOutTime : 0.0f;
        s->phase = Phase::FadingOut;
    }
}

void CameraShake::StopAll(float fadeOutTime) {
    for (uint32_t i = 0; i < instances_.size(); ++i) StopShake({i, instances_[i].generation}, fadeOutTime);
}

bool CameraShake::IsShaking(ShakeHandle h) const { return Get(h) != nullptr; }

float CameraShake::Amplitude(ShakeHandle h) const {
    const Instance* s = Get(h);
    return s ? Envelope(*s) : 0.0f;
}

size_t CameraShake::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(instances_.begin(), instances_.end(), [](const Instance& s) { return s.phase != Phase::Free; }));
}

// Clamps to 0..1; NaN fails the comparison and becomes 0.
void CameraShake::SetIntensityScale(float scale) { intensity_ = scale >= 0 ? std::min(scale, 1.0f) : 0.0f; }

float CameraShake::Envelope(const Instance& s) {
    float f = s.fade;
    // Smoothstep: a fade of 0.25 gives 0.0625 * 2.5, about 0.156 of the magnitude.
    return s.params.magnitude * f * f * (3.0f - 2.0f * f);
}

void CameraShake::Advance(float dt) {
    dt = dt > 0 ? dt : 0.0f;
    Vec2 position{};
    float rotation = 0;
    for (uint32_t i = 0; i < instances_.size(); ++i) {
        Instance& s = instances_[i];
        if (s.phase == Phase::Free) continue;
        if (s.phase == Phase::FadingIn) {
            // A fadeIn of 0 jumps to full strength and avoids the division. A one-shot that
            // reaches 1 is still drawn at full strength in this step; its fade-out begins with the
            // next one.
            s.fade = s.params.fadeIn > 0 ? s.fade + dt / s.params.fadeIn : 1.0f;
            if (s.fade >= 1.0f) {
                s.fade = 1.0f;
                s.phase = s.params.sustained ? Phase::Holding : Phase::FadingOut;
            }
        } else if (s.phase == Phase::FadingOut) {
            s.fade = s.params.fadeOut > 0 ? s.fade - dt / s.params.fadeOut : 0.0f;
            if (s.fade <= 0.0f) {
                // Faded out: free the slot; a handle to it now reads as stopped.
                s.fade = 0;
                s.phase = Phase::Free;
                // Start hands out the new generation, so {0, 0} stops matching once slot 0 has
                // been freed and reused.
                ++s.generation;
                free_.push_back(i);
                continue;
            }
        }
        // Wrapping keeps the noise time small, so a shake held for long loses no precision; it is
        // seamless only if the noise repeats every kPeriod.
        s.tick = std::fmod(s.tick + static_cast<double>(dt) * s.params.roughness, ShakeNoise::kPeriod);
        float amplitude = Envelope(s);
        float nx = noise_.Sample(s.offset[0] + s.tick);
        float ny = noise_.Sample(s.offset[1] + s.tick);
        float nr = noise_.Sample(s.offset[2] + s.tick);
        position += Vec2{nx * s.params.positionInfluence.x, ny * s.params.positionInfluence.y} * amplitude;
        rotation += nr * s.params.rotationInfluence * amplitude;
    }
    position_ = position * intensity_;
    rotation_ = rotation * intensity_;
}

}  // namespace pk
