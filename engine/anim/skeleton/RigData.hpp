#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton/KeyCurve.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"

namespace pk {

// The immutable description of one rig, as read from content/rigs/*.json (docs/rig-format.md).
// Skeleton and AnimationState instances share one RigData.

struct BoneData {
    std::string name;
    int parent = -1;  // always an earlier bone, so a front-to-back pass sees parents first
    Vec2 position;
    float rotation = 0;  // degrees, counter-clockwise
    Vec2 scale{1, 1};
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color color;
    int attachment = -1;  // setup attachment name (index into RigData::attachmentNames), -1 none
};

// A sprite placed on a bone. `local` is the offset transform, prebuilt from the fields.
struct RegionAttachment {
    int sprite = 0;  // index into RigData::sprites
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    Color color;
    Affine local;
};

// Maps (slot, attachment name) to an attachment. Entries are sorted for binary search.
struct SkinData {
    struct Entry {
        int slot = 0, name = 0, attachment = 0;
    };
    std::string name;
    std::vector<Entry> entries;
    // Index into RigData::attachments, or -1.
    int Find(int slot, int name) const;
};

struct VecKey {
    float time = 0;
    Vec2 value;  // rotate timelines use value.x (degrees)
    KeyCurve curve;
};
struct ColorKey {
    float time = 0;
    Color value;
    KeyCurve curve;
};
struct AttachmentKey {
    float time = 0;
    int name = -1;  // -1 hides the slot
};
struct EventKey {
    float time = 0;
    int event = 0;  // index into RigData::eventNames
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

enum class BoneProperty : uint8_t { Rotate, Translate, Scale };
enum class SlotProperty : uint8_t { Attachment, Color };

// Bone timelines are relative to the setup pose: rotation and translation add to it, scale
// multiplies it, so one animation reads the same on rigs whose setup poses differ.
struct BoneTimeline {
    int bone = 0;
    BoneProperty property = BoneProperty::Rotate;
    std::vector<VecKey> keys;
};
struct SlotColorTimeline {
    int slot = 0;
    std::vector<ColorKey> keys;
};
struct SlotAttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
};

struct Animation {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> boneTimelines;
    std::vector<SlotColorTimeline> colorTimelines;
    std::vector<SlotAttachmentTimeline> attachmentTimelines;
    std::vector<EventKey> events;  // sorted by time
    // One flag per animatable property of the rig (RigData::BonePropertyId/SlotPropertyId):
    // whether this animation keys it. Cross-fades use it to tell shared properties apart.
    std::vector<uint8_t> keyed;

    bool Keys(int propertyId) const { return keyed[static_cast<size_t>(propertyId)] != 0; }
};

class MixTable {
public:
    float defaultMix = 0;
    float Get(int from, int to) const;
    void Set(int from, int to, float duration);

private:
    struct Pair {
        int from, to;
        float duration;
    };
    std::vector<Pair> pairs_;
};

struct RigData {
    std::string name;  // the file stem, e.g. "player"
    std::string file;  // for messages
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;  // in draw order, back to front
    std::vector<std::string> attachmentNames;
    std::vector<std::string> sprites;  // global sprite names "group/name"
    std::vector<RegionAttachment> attachments;
    std::vector<SkinData> skins;  // skins[0] is "default"
    std::vector<Animation> animations;
    std::vector<std::string> eventNames;
    MixTable mix;

    int FindBone(std::string_view n) const;
    int FindSlot(std::string_view n) const;
    int FindSkin(std::string_view n) const;
    int FindAnimation(std::string_view n) const;
    int FindAttachmentName(std::string_view n) const;
    int FindEvent(std::string_view n) const;

    int PropertyCount() const { return static_cast<int>(bones.size() * 3 + slots.size() * 2); }
    int BonePropertyId(int bone, BoneProperty p) const { return bone * 3 + static_cast<int>(p); }
    int SlotPropertyId(int slot, SlotProperty p) const {
        return static_cast<int>(bones.size()) * 3 + slot * 2 + static_cast<int>(p);
    }
};

}  // namespace pk
