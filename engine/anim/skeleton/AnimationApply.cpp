/*
 * Samples an animation's timelines at a local time and blends the results into a Skeleton's
 * current pose. For each timeline, ApplyAnimation picks a weight, finds the key pair around the
 * playhead and moves the property from its present value toward the sample. Because it starts from
 * the present value, the order of calls matters: later animations are laid over earlier ones. Key
 * lists must be non-empty and sorted by time.
 */
#include "engine/anim/skeleton/AnimationApply.hpp"

#include <algorithm>
#include <cmath>

namespace pk {

namespace {

// Index of the last key at or before t; 0 when t is before the first key.
template <class Key>
size_t KeyAt(const std::vector<Key>& keys, float t) {
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

template <class Key, class Lerp>
auto Sample(const std::vector<Key>& keys, float t, Lerp lerp) {
    size_t i = KeyAt(keys, t);
    const Key& k0 = keys[i];
    // Holds the first value before the first key and the last value after the last one. Past this
    // line k0.time < t < k1.time, so the division below cannot be by zero.
    if (i + 1 >= keys.size() || t <= k0.time) return k0.value;
    const Key& k1 = keys[i + 1];
    float f = (t - k0.time) / (k1.time - k0.time);
    // The earlier key's curve shapes the segment. With linear keys of 10 at 1 s and 20 at 3 s, t =
    // 1.5 gives f = 0.25 and a value of 12.5.
    return lerp(k0.value, k1.value, k0.curve.Apply(f));
}

Vec2 LerpVec(Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); }
Color LerpColor(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

}  // namespace

float AnimationLocalTime(const Animation& anim, float time, bool loop) {
    // Also keeps fmod from dividing by zero, which would give NaN.
    if (anim.duration <= 0) return 0;
    if (loop) return std::fmod(time, anim.duration);
    return std::min(time, anim.duration);
}

void ApplyAnimation(const Animation& anim, Skeleton& skeleton, float time, float alpha, const Animation* mask,
                    float maskedAlpha) {
    const RigData& rig = skeleton.Data();
    auto alphaFor = [&](int property) { return mask && mask->Keys(property) ? maskedAlpha : alpha; };

    for (const BoneTimeline& tl : anim.boneTimelines) {
        float a = alphaFor(rig.BonePropertyId(tl.bone, tl.property));
        if (a <= 0) continue;
        const BoneData& setup = rig.bones[static_cast<size_t>(tl.bone)];
        BonePose& pose = skeleton.Bone(tl.bone);
        Vec2 v = Sample(tl.keys, time, LerpVec);
        switch (tl.property) {
            case BoneProperty::Rotate: {
                // Keys are relative to the setup pose: rotation and translation are added to it,
                // scale multiplies it.
                float target = setup.rotation + v.x;
                // Blend the short way round, but keep whole turns when fully applied (spins).
                pose.rotation = a >= 1 ? target : pose.rotation + math::DeltaAngle(pose.rotation, target) * a;
                break;
            }
            case BoneProperty::Translate:
                pose.position = Vec2::Lerp(pose.position, setup.position + v, a);
                break;
            case BoneProperty::Scale:
                pose.scale = Vec2::Lerp(pose.scale, {setup.scale.x * v.x, setup.scale.y * v.y}, a);
                break;
        }
    }
    for (const SlotColorTimeline& tl : anim.colorTimelines) {
        float a = alphaFor(rig.SlotPropertyId(tl.slot, SlotProperty::Color));
        if (a <= 0) continue;
        Color target = Sample(tl.keys, time, LerpColor);
        skeleton.SetSlotColor(tl.slot, Color::Lerp(skeleton.Slot(tl.slot).color, target, std::min(a, 1.0f)));
    }
    for (const SlotAttachmentTimeline& tl : anim.attachmentTimelines) {
        float a = alphaFor(rig.SlotPropertyId(tl.slot, SlotProperty::Attachment));
        if (a < 0.5f) continue;
        // Before the first key KeyAt gives 0, so the first attachment already shows then.
        skeleton.SetSlotAttachment(tl.slot, tl.keys[KeyAt(tl.keys, time)].name);
    }
}

}  // namespace pk
