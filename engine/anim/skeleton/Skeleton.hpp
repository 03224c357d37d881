#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton/RigData.hpp"

namespace pk {

// A bone's local pose relative to its parent.
struct BonePose {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
};

struct SlotState {
    Color color;
    int attachmentName = -1;
    const RegionAttachment* attachment = nullptr;  // resolved through the skin
};

// One sprite to draw: its unit quad (pivot at the origin, natural size in world units at
// 100 pixels per unit) mapped through `transform` into rig space.
struct SkeletonDrawItem {
    std::string_view sprite;  // "group/name", points into the RigData
    int spriteIndex = 0;      // index into RigData::sprites, for renderers that cache lookups
    int slot = 0;
    Affine transform;
    Color color;
};

// A posed instance of a rig: local bone poses, slot states, the skin, world transforms and
// the draw list. Nothing here allocates after construction.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const RigData> data);

    const RigData& Data() const { return *data_; }
    const std::shared_ptr<const RigData>& DataPtr() const { return data_; }

    // Unknown names leave the skin unchanged, log a warning and return false. Slots keep their
    // attachment names and re-resolve them in the new skin (falling back to "default").
    bool SetSkin(std::string_view name);
    int SkinIndex() const { return skin_; }
    std::string_view SkinName() const { return data_->skins[static_cast<size_t>(skin_)].name; }

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

    int BoneCount() const { return static_cast<int>(bones_.size()); }
    BonePose& Bone(int i) { return bones_[static_cast<size_t>(i)]; }
    const BonePose& Bone(int i) const { return bones_[static_cast<size_t>(i)]; }
    int SlotCount() const { return static_cast<int>(slots_.size()); }
    const SlotState& Slot(int i) const { return slots_[static_cast<size_t>(i)]; }
    void SetSlotColor(int slot, Color c) { slots_[static_cast<size_t>(slot)].color = c; }
    // name = -1 empties the slot.
    void SetSlotAttachment(int slot, int name);
    // By names; "" empties the slot. False (with a warning) for an unknown slot or name.
    bool SetAttachment(std::string_view slot, std::string_view attachmentName);

    // Tints everything the skeleton draws (fades, hit flashes).
    Color color;

    void UpdateWorldTransform(const Affine& root = {});
    const Affine& BoneWorld(int i) const { return world_[static_cast<size_t>(i)]; }

    // Visible attachments in draw order, from the last UpdateWorldTransform. The returned
    // list is owned by the skeleton and rebuilt in place on every call.
    const std::vector<SkeletonDrawItem>& BuildDrawList();

private:
    void Resolve(SlotState& slot, int slotIndex) const;

    std::shared_ptr<const RigData> data_;
    int skin_ = 0;
    std::vector<BonePose> bones_;
    std::vector<Affine> world_;
    std::vector<SlotState> slots_;
    std::vector<SkeletonDrawItem> drawList_;
};

}  // namespace pk
