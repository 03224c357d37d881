/*
 * Holds one pose of a shared rig and turns it into sprites to draw. Callers change bones and
 * slots, then call UpdateWorldTransform, then BuildDrawList, which reads the stored world
 * transforms and does not refresh them. Slots remember an attachment name plus a pointer resolved
 * through the current skin; the pointer aims into the RigData that data_ keeps alive.
 */
#include "engine/anim/skeleton/Skeleton.hpp"

#include <string>

#include "engine/core/Log.hpp"

namespace pk {

namespace {
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

Skeleton::Skeleton(std::shared_ptr<const RigData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    world_.resize(data_->bones.size());
    slots_.resize(data_->slots.size());
    // A slot yields at most one item, so this capacity is enough for any draw list.
    drawList_.reserve(data_->slots.size());
    SetToSetupPose();
    UpdateWorldTransform();
}

bool Skeleton::SetSkin(std::string_view name) {
    int index = data_->FindSkin(name);
    if (index < 0) {
        Log::Warning("rig " + data_->name + ": no skin '" + std::string(name) + "'");
        return false;
    }
    skin_ = index;
    // Resolves directly, after skin_ is set, because SetSlotAttachment would return early on the
    // unchanged names and keep pointers from the old skin.
    for (size_t i = 0; i < slots_.size(); ++i) Resolve(slots_[i], static_cast<int>(i));
    return true;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& b = data_->bones[i];
        bones_[i] = {b.position, b.rotation, b.scale};
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].color = data_->slots[i].color;
        SetSlotAttachment(static_cast<int>(i), data_->slots[i].attachment);
    }
}

void Skeleton::SetSlotAttachment(int slot, int name) {
    SlotState& s = slots_[static_cast<size_t>(slot)];
    // Skips the search when nothing changes. A name that found no attachment is looked up again.
    if (s.attachmentName == name && (s.attachment || name < 0)) return;
    s.attachmentName = name;
    Resolve(s, slot);
}

bool Skeleton::SetAttachment(std::string_view slot, std::string_view attachmentName) {
    int s = data_->FindSlot(slot);
    // An empty name maps to -1 on purpose, so the check below must tell it from an unknown name,
    // which also gives -1.
    int n = attachmentName.empty() ? -1 : data_->FindAttachmentName(attachmentName);
    if (s < 0 || (n < 0 && !attachmentName.empty())) {
        Log::Warning("rig " + data_->name + ": no slot '" + std::string(slot) + "' or attachment '" +
                     std::string(attachmentName) + "'");
        return false;
    }
    SetSlotAttachment(s, n);
    return true;
}

void Skeleton::Resolve(SlotState& slot, int slotIndex) const {
    slot.attachment = nullptr;
    if (slot.attachmentName < 0) return;
    int a = data_->skins[static_cast<size_t>(skin_)].Find(slotIndex, slot.attachmentName);
    // The current skin wins and the default fills gaps. If neither has the name, the pointer stays
    // null and the slot isn't drawn.
    if (a < 0 && skin_ != 0) a = data_->skins[0].Find(slotIndex, slot.attachmentName);
    if (a >= 0) slot.attachment = &data_->attachments[static_cast<size_t>(a)];
}

void Skeleton::UpdateWorldTransform(const Affine& root) {
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BonePose& p = bones_[i];
        Affine local = Affine::TRS(p.position, p.rotation, p.scale);
        int parent = data_->bones[i].parent;
        // Parents have lower indices, so their world transform is already this call's. With no
        // rotation or scale, a parent at x 10 and a child at local x 5 give 15.
        world_[i] = (parent < 0 ? root : world_[static_cast<size_t>(parent)]) * local;
    }
}

const std::vector<SkeletonDrawItem>& Skeleton::BuildDrawList() {
    drawList_.clear();
    for (size_t i = 0; i < slots_.size(); ++i) {
        const SlotState& s = slots_[i];
        if (!s.attachment) continue;
        Color c = Multiply(Multiply(color, s.color), s.attachment->color);
        // Alphas multiply, so a zero in the skeleton, slot or attachment colour hides the sprite;
        // 0.5 * 0.5 * 1 draws at 0.25.
        if (c.a <= 0) continue;
        const RegionAttachment& a = *s.attachment;
        SkeletonDrawItem& item = drawList_.emplace_back();
        item.sprite = data_->sprites[static_cast<size_t>(a.sprite)];
        item.spriteIndex = a.sprite;
        item.slot = static_cast<int>(i);
        // The attachment offset applies first, then the bone's world transform.
        item.transform = world_[static_cast<size_t>(data_->slots[i].bone)] * a.local;
        item.color = c;
    }
    return drawList_;
}

}  // namespace pk
