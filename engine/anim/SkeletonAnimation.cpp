#include "engine/anim/SkeletonAnimation.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/render/SpriteAtlas.hpp"

namespace pk {

PK_REGISTER_COMPONENT(SkeletonAnimation, [](TypeBuilder<SkeletonAnimation>& t) {
    t.Field("rig", &SkeletonAnimation::rig)
        .Field("skin", &SkeletonAnimation::skin)
        .Field("animationName", &SkeletonAnimation::animationName)
        .Field("loop", &SkeletonAnimation::loop)
        .Field("timeScale", &SkeletonAnimation::timeScale)
        .Field("scale", &SkeletonAnimation::scale)
        .Field("flipX", &SkeletonAnimation::flipX)
        .Field("color", &SkeletonAnimation::color)
        .Field("unscaledTime", &SkeletonAnimation::unscaledTime)
        .Field("sortingLayer", &SkeletonAnimation::sortingLayer)
        .Field("sortingOrder", &SkeletonAnimation::sortingOrder);
});

void SkeletonAnimation::OnAwake() {
    if (!rig.empty()) Initialize();
}

void SkeletonAnimation::Start() {
    if (rig.empty() && !asset_) Log::Warning("SkeletonAnimation on " + name() + ": no rig set");
    Initialize();
}

bool SkeletonAnimation::Initialize() {
    if (asset_) return true;
    if (rig.empty() || rig == failedRig_) return false;
    std::string where = "SkeletonAnimation on " + name() + ": ";
    if (!AnimCache::IsAssetName(rig)) {
        Log::Error(where + "rig '" + rig + "' is not a file name under rigs/ (letters, digits, _ and - only)");
        failedRig_ = rig;
        return false;
    }
    try {
        asset_ = AnimCache::Rig(engine().ContentPath("rigs/" + rig + ".json"));
    } catch (const std::exception& e) {
        Log::Error(where + e.what());
        failedRig_ = rig;
        return false;
    }
    failedRig_.clear();
    skeleton_ = std::make_unique<Skeleton>(asset_->data);
    state_ = std::make_unique<AnimationState>(asset_->data);
    state_->SetListener([this](const AnimationNotice& n) { OnNotice(n); });
    warnedMissing_.assign(asset_->data->sprites.size(), 0);
    if (!skin.empty()) skeleton_->SetSkin(skin);
    if (!animationName.empty()) state_->SetAnimation(0, animationName, loop);
    Pose();
    return true;
}

bool SkeletonAnimation::SetRig(const std::string& name) {
    if (updating_) {
        // Asked from a listener while the state is updating: swap once the update is done.
        pendingRig_ = name;
        rigPending_ = true;
        return true;
    }
    rig = name;
    asset_.reset();
    drawn_ = nullptr;
    state_.reset();
    skeleton_.reset();
    failedRig_.clear();
    return Initialize();
}

bool SkeletonAnimation::SetSkin(const std::string& name) {
    if (!Initialize()) return false;
    if (!skeleton_->SetSkin(name.empty() ? std::string_view("default") : std::string_view(name))) return false;
    skin = name;
    Pose();
    return true;
}

void SkeletonAnimation::SetSlotsToSetupPose() {
    if (!Initialize()) return;
    skeleton_->SetSlotsToSetupPose();
    drawn_ = &skeleton_->BuildDrawList();
}

void SkeletonAnimation::ApplyState() {
    if (Initialize()) Pose();
}

void SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loopIt, float trackTimeScale) {
    if (Initialize() && state_->SetAnimation(track, name, loopIt)) state_->SetTrackTimeScale(track, trackTimeScale);
}

void SkeletonAnimation::CrossFade(int track, const std::string& name, bool loopIt, float mix) {
    if (Initialize()) state_->CrossFade(track, name, loopIt, mix);
}

void SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loopIt, float delay) {
    if (Initialize()) state_->AddAnimation(track, name, loopIt, delay);
}

void SkeletonAnimation::ClearTrack(int track) {
    if (state_) state_->ClearTrack(track);
}

float SkeletonAnimation::AnimationDuration(const std::string& name) const {
    if (!asset_) return 0;
    int i = asset_->data->FindAnimation(name);
    return i < 0 ? 0 : asset_->data->animations[static_cast<size_t>(i)].duration;
}

std::string SkeletonAnimation::CurrentAnimation(int track) const {
    const TrackEntry* e = state_ ? state_->GetCurrent(track) : nullptr;
    return e ? e->animation->name : std::string();
}

void SkeletonAnimation::SetCompleteListener(CompleteListener listener) {
    onComplete_ = listener ? std::make_shared<CompleteListener>(std::move(listener)) : nullptr;
}

void SkeletonAnimation::SetEventListener(EventListener listener) {
    onEvent_ = listener ? std::make_shared<EventListener>(std::move(listener)) : nullptr;
}

void SkeletonAnimation::OnNotice(const AnimationNotice& n) {
    if (n.type == AnimationNotice::Type::Complete) {
        if (auto keep = onComplete_) (*keep)(n.animation->name, n.loopCount);
    } else if (auto keep = onEvent_) {
        (*keep)(asset_->data->eventNames[static_cast<size_t>(n.event->event)], *n.event);
    }
}

void SkeletonAnimation::LateUpdate() {
    if (!Initialize()) return;
    const Clock& c = engine().clock();
    float dt = unscaledTime ? c.unscaledDeltaTime : c.deltaTime;
    updating_ = true;
    state_->Update(dt * std::max(0.0f, timeScale));
    updating_ = false;
    if (rigPending_) {
        rigPending_ = false;
        SetRig(std::exchange(pendingRig_, std::string()));
        return;
    }
    Pose();
}

void SkeletonAnimation::Pose() {
    state_->Apply(*skeleton_);
    skeleton_->color = color;
    skeleton_->UpdateWorldTransform();
    drawn_ = &skeleton_->BuildDrawList();
}

Affine SkeletonAnimation::RigToWorld() const {
    return transform()->LocalToWorld() * Affine::TRS({}, 0, {flipX ? -scale : scale, scale});
}

Bounds2D SkeletonAnimation::WorldBounds(const RenderContext& ctx) const {
    Bounds2D b;
    if (!drawn_ || !ctx.atlas) return b;
    Affine toWorld = RigToWorld();
    for (const SkeletonDrawItem& item : *drawn_) {
        const AtlasSprite* s = ctx.atlas->Find(asset_->spriteIds[static_cast<size_t>(item.spriteIndex)]);
        if (!s) {
            uint8_t& warned = warnedMissing_[static_cast<size_t>(item.spriteIndex)];
            if (!warned)
                Log::Warning("rig " + asset_->data->name + ": no sprite named \"" + std::string(item.sprite) + "\"");
            warned = 1;
            continue;
        }
        Vec2 size{s->width * 0.01f, s->height * 0.01f};
        Vec2 lo{-s->pivot.x * size.x, -s->pivot.y * size.y};
        b.AddTransformedRect(toWorld * item.transform, lo, lo + size);
    }
    return b;
}

void SkeletonAnimation::Submit(DrawList& list, const RenderContext&) const {
    if (!drawn_) return;
    Affine toWorld = RigToWorld();
    for (const SkeletonDrawItem& item : *drawn_) {
        DrawItem& d = AddItem(list);
        d.kind = DrawItem::Kind::Sprite;
        d.spriteId = asset_->spriteIds[static_cast<size_t>(item.spriteIndex)];
        d.transform = toWorld * item.transform;
        d.color = item.color;
    }
}

}  // namespace pk
