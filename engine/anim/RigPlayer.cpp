/*
 * Turns a rig name into something drawable and keeps it animated. Ensure reads the rig through the
 * cache, builds a skeleton and an animation state over its data and makes a first pose; the track
 * calls then change the state, Update advances it, and Pose carries the result into the skeleton
 * and its draw list. Notices raised during Update come back through OnNotice to the listeners. A
 * rig change requested at that moment is parked by DeferRig and handed to the caller of Update,
 * because the state must not be destroyed while it is running.
 */
#include "engine/anim/RigPlayer.hpp"

#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/SpriteAtlas.hpp"

namespace pk {

// Once a rig is loaded this returns true without looking at rig or start, so showing another one
// takes a Drop first. That also makes it cheap enough to call before each operation.
bool RigPlayer::Ensure(Engine& engine, const std::string& rig, const char* kind, const std::string& object,
                       const Start& start) {
    if (asset_) return true;
    // A name that has just failed is refused silently, which keeps a per-frame caller from filling
    // the log. Another name is tried, and Drop clears the memory so the same name can be retried.
    if (rig.empty() || rig == failedRig_) return false;
    std::string where = std::string(kind) + " on " + object + ": ";
    if (!AnimCache::IsAssetName(rig)) {
        Log::Error(where + "rig '" + rig + "' is not a file name under rigs/ (letters, digits, _ and - only)");
        failedRig_ = rig;
        return false;
    }
    try {
        asset_ = AnimCache::Rig(engine.ContentPath("rigs/" + rig + ".json"));
    } catch (const std::exception& e) {
        Log::Error(where + e.what());
        failedRig_ = rig;
        return false;
    }
    failedRig_.clear();
    skeleton_ = std::make_unique<Skeleton>(asset_->data);
    state_ = std::make_unique<AnimationState>(asset_->data);
    // The callback captures this, so the player has to stay at the same address for as long as
    // state_ exists.
    state_->SetListener([this](const AnimationNotice& n) { OnNotice(n); });
    warnedMissing_.assign(asset_->data->sprites.size(), 0);
    // A missing skin does not fail the load: the rig is still posed and the method returns true.
    if (!start.skin.empty() && !skeleton_->SetSkin(start.skin) && start.warnMissingSkin)
        Log::Warning(where + "rig " + rig + " has no skin '" + start.skin + "'");
    // Set before Pose so that the first draw list already shows the start of the animation.
    if (!start.animation.empty()) state_->SetAnimation(0, start.animation, start.loop);
    Pose(start.tint);
    return true;
}

// drawn_ points into the skeleton, so it is cleared along with it. The listeners are kept and go
// on to serve the next rig.
void RigPlayer::Drop() {
    asset_.reset();
    drawn_ = nullptr;
    state_.reset();
    skeleton_.reset();
    failedRig_.clear();
}

bool RigPlayer::SetSkin(const std::string& name) {
    return skeleton_ && skeleton_->SetSkin(name.empty() ? std::string_view("default") : std::string_view(name));
}

// Rebuilds the draw list at once so the reset slots show without a Pose; the next Pose applies the
// animation state again.
void RigPlayer::SetSlotsToSetupPose() {
    if (!skeleton_) return;
    skeleton_->SetSlotsToSetupPose();
    drawn_ = &skeleton_->BuildDrawList();
}

void RigPlayer::SetAnimation(int track, const std::string& name, bool loop, float timeScale) {
    if (state_ && state_->SetAnimation(track, name, loop)) state_->SetTrackTimeScale(track, timeScale);
}

void RigPlayer::CrossFade(int track, const std::string& name, bool loop, float mix) {
    if (state_) state_->CrossFade(track, name, loop, mix);
}

void RigPlayer::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    if (state_) state_->AddAnimation(track, name, loop, delay);
}

void RigPlayer::ClearTrack(int track) {
    if (state_) state_->ClearTrack(track);
}

float RigPlayer::AnimationDuration(const std::string& name) const {
    if (!asset_) return 0;
    int i = asset_->data->FindAnimation(name);
    return i < 0 ? 0 : asset_->data->animations[static_cast<size_t>(i)].duration;
}

bool RigPlayer::HasAnimation(const std::string& name) const { return asset_ && asset_->data->FindAnimation(name) >= 0; }

std::string RigPlayer::CurrentAnimation(int track) const {
    const TrackEntry* e = state_ ? state_->GetCurrent(track) : nullptr;
    return e ? e->animation->name : std::string();
}

void RigPlayer::SetCompleteListener(CompleteListener listener) {
    // An empty function is stored as null, so OnNotice has a single test to make before calling.
    onComplete_ = listener ? std::make_shared<CompleteListener>(std::move(listener)) : nullptr;
}

void RigPlayer::SetEventListener(EventListener listener) {
    onEvent_ = listener ? std::make_shared<EventListener>(std::move(listener)) : nullptr;
}

// Any notice that is not Complete is treated as an event and must carry a non-null event key. The
// local shared pointer keeps the running function alive if the listener replaces or clears itself.
void RigPlayer::OnNotice(const AnimationNotice& n) {
    if (n.type == AnimationNotice::Type::Complete) {
        if (auto keep = onComplete_) (*keep)(n.animation->name, n.loopCount);
    } else if (auto keep = onEvent_) {
        (*keep)(asset_->data->eventNames[static_cast<size_t>(n.event->event)], *n.event);
    }
}

// The last request wins: asking for "a" and then "b" in one update yields "b". The separate flag
// lets even an empty name count as a request.
bool RigPlayer::DeferRig(const std::string& name) {
    if (!updating_) return false;
    pendingRig_ = name;
    rigPending_ = true;
    return true;
}

std::optional<std::string> RigPlayer::Update(float dt) {
    if (!state_) return std::nullopt;
    updating_ = true;
    state_->Update(dt);
    // Cleared before returning, so that the caller's own swap is carried out instead of being
    // deferred again.
    updating_ = false;
    if (!rigPending_) return std::nullopt;
    rigPending_ = false;
    return std::exchange(pendingRig_, std::string());
}

// The order matters: the state writes the pose, world transforms are derived from it, and the draw
// list comes last so that it reflects both the new transforms and the tint.
void RigPlayer::Pose(Color color) {
    if (!state_) return;
    state_->Apply(*skeleton_);
    skeleton_->color = color;
    skeleton_->UpdateWorldTransform();
    drawn_ = &skeleton_->BuildDrawList();
}

// Needs a loaded rig and an item from its own draw list, since spriteIndex indexes that rig's
// sprite table.
SpriteId RigPlayer::SpriteIdOf(const SkeletonDrawItem& item) const {
    return asset_->spriteIds[static_cast<size_t>(item.spriteIndex)];
}

const AtlasSprite* RigPlayer::SpriteOf(const SpriteAtlas& atlas, const SkeletonDrawItem& item) const {
    const AtlasSprite* s = atlas.Find(SpriteIdOf(item));
    if (s) return s;
    // The flags belong to this player and are reset when a rig loads, so a second player showing
    // the same rig reports the sprite again.
    uint8_t& warned = warnedMissing_[static_cast<size_t>(item.spriteIndex)];
    if (!warned) Log::Warning("rig " + asset_->data->name + ": no sprite named \"" + std::string(item.sprite) + "\"");
    warned = 1;
    return nullptr;
}

}  // namespace pk
