#pragma once
#include "engine/anim/skeleton/RigData.hpp"
#include "engine/anim/skeleton/Skeleton.hpp"

namespace pk {

// Wraps (loop) or clamps a playhead into the animation's range.
float AnimationLocalTime(const Animation& anim, float time, bool loop);

// Samples `anim` at `time` (already local, see AnimationLocalTime) and moves every property it
// keys from its current value toward the sample by `alpha`. When `mask` is given, properties
// that `mask` also keys move by `maskedAlpha` instead: a cross-fade applies the outgoing
// animation fully where the incoming one will overwrite it, and only partly elsewhere, so the
// result is an exact blend of the two and of the pose beneath them.
// Attachment keys are switches: they apply when their alpha is at least one half.
void ApplyAnimation(const Animation& anim, Skeleton& skeleton, float time, float alpha, const Animation* mask = nullptr,
                    float maskedAlpha = 1);

}  // namespace pk
