#include "engine/ui/SkeletonGraphic.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteAtlas.hpp"

namespace pk {

PK_REGISTER_COMPONENT(SkeletonGraphic, [](TypeBuilder<SkeletonGraphic>& t) {
    t.Field("rig", &SkeletonGraphic::rig)
        .Field("skin", &SkeletonGraphic::skin)
        .Field("animationName", &SkeletonGraphic::animationName)
        .Field("loop", &SkeletonGraphic::loop)
        .Field("timeScale", &SkeletonGraphic::timeScale)
        .Field("scale", &SkeletonGraphic::scale)
        .Field("flipX", &SkeletonGraphic::flipX)
        .Field("color", &SkeletonGraphic::color)
        .Field("unscaledTime", &SkeletonGraphic::unscaledTime)
        .Field("raycastTarget", &SkeletonGraphic::raycastTarget);
});

void SkeletonGraphic::Awake() {
    if (!rig.empty()) Initialize();
}

void SkeletonGraphic::Start() {
    if (rig.empty() && !asset_) Log::Warning("SkeletonGraphic on " + name() + ": no rig set");
    Initialize();
}

bool SkeletonGraphic::Initialize() {
    if (asset_) return true;
    if (rig.empty() || rig == failedRig_) return false;
    return Load(rig);
}

bool SkeletonGraphic::Load(const std::string& name) {
    std::string where = "SkeletonGraphic on " + this->name() + ": ";
    if (!AnimCache::IsAssetName(name)) {
        Log::Error(where + "rig '" + name + "' is not a file name under rigs/ (letters, digits, _ and - only)");
        failedRig_ = name;
        return false;
    }
    try {
        asset_ = AnimCache::Rig(engine().ContentPath("rigs/" + name + ".json"));
    } catch (const std::exception& e) {
        Log::Error(where + e.what());
        failedRig_ = name;
        return false;
    }
    failedRig_.clear();
    skeleton_ = std::make_unique<Skeleton>(asset_->data);
    state_ = std::make_unique<AnimationState>(asset_->data);
    state_->SetListener([this](const AnimationNotice& n) { OnNotice(n); });
    warnedMissing_.assign(asset_->data->sprites.size(), 0);
    if (!skin.empty() && !skeleton_->SetSkin(skin)) Log::Warning(where + "rig " + name + " has no skin '" + skin + "'");
    if (!animationName.empty()) state_->SetAnimation(0, animationName, loop);
    Pose();
    return true;
}

bool SkeletonGraphic::SetRig(const std::string& name) {
    if (updating_) {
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

bool SkeletonGraphic::SetSkin(const std::string& name) {
    if (!Initialize()) return false;
    if (!skeleton_->SetSkin(name.empty() ? std::string_view("default") : std::string_view(name))) return false;
    skin = name;
    Pose();
    return true;
}

void SkeletonGraphic::SetSlotsToSetupPose() {
    if (!Initialize()) return;
    skeleton_->SetSlotsToSetupPose();
    drawn_ = &skeleton_->BuildDrawList();
}

void SkeletonGraphic::SetAnimation(int track, const std::string& name, bool loopIt, float trackTimeScale) {
    if (Initialize() && state_->SetAnimation(track, name, loopIt)) state_->SetTrackTimeScale(track, trackTimeScale);
}

void SkeletonGraphic::AddAnimation(int track, const std::string& name, bool loopIt, float delay) {
    if (Initialize()) state_->AddAnimation(track, name, loopIt, delay);
}

void SkeletonGraphic::CrossFade(int track, const std::string& name, bool loopIt, float mix) {
    if (Initialize()) state_->CrossFade(track, name, loopIt, mix);
}

void SkeletonGraphic::ClearTrack(int track) {
    if (state_) state_->ClearTrack(track);
}

float SkeletonGraphic::AnimationDuration(const std::string& name) const {
    if (!asset_) return 0;
    int i = asset_->data->FindAnimation(name);
    return i < 0 ? 0 : asset_->data->animations[static_cast<size_t>(i)].duration;
}

bool SkeletonGraphic::HasAnimation(const std::string& name) const {
    return asset_ && asset_->data->FindAnimation(name) >= 0;
}

std::string SkeletonGraphic::CurrentAnimation(int track) const {
    const TrackEntry* e = state_ ? state_->GetCurrent(track) : nullptr;
    return e ? e->animation->name : std::string();
}

void SkeletonGraphic::SetCompleteListener(CompleteListener listener) {
    onComplete_ = listener ? std::make_shared<CompleteListener>(std::move(listener)) : nullptr;
}

void SkeletonGraphic::OnNotice(const AnimationNotice& n) {
    if (n.type != AnimationNotice::Type::Complete) return;
    if (auto keep = onComplete_) (*keep)(n.animation->name, n.loopCount);
}

void SkeletonGraphic::LateUpdate() {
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

void SkeletonGraphic::Pose() {
    state_->Apply(*skeleton_);
    skeleton_->color = Color::White();
    skeleton_->UpdateWorldTransform();
    drawn_ = &skeleton_->BuildDrawList();
}

void SkeletonGraphic::Submit(const UiDrawContext& ctx) {
    if (!drawn_ || !ctx.list) return;
    Color tint = DrawColor();
    tint.a *= ctx.alpha;
    if (tint.a <= 0.001f || (ctx.clipped && (ctx.clip.w <= 0 || ctx.clip.h <= 0))) return;
    // Placing an attachment needs its sprite's size and pivot: without the packed art
    // (no renderer) there is nothing to draw.
    const RenderSystem* render = engine().GetSystem<RenderSystem>();
    const SpriteAtlas* atlas = render ? render->atlas() : nullptr;
    if (!atlas) return;
    // Rig space (units, y up) -> canvas pixels (y down), origin at the widget's pivot.
    float k = 100 * scale;
    Affine rigToCanvas = ctx.localToCanvas * Affine::TRS({}, 0, {flipX ? -k : k, -k});
    for (const SkeletonDrawItem& item : *drawn_) {
        auto index = static_cast<size_t>(item.spriteIndex);
        const AtlasSprite* s = atlas->Find(asset_->spriteIds[index]);
        if (!s) {
            if (!warnedMissing_[index])
                Log::Warning("rig " + asset_->data->name + ": no sprite named \"" + std::string(item.sprite) + "\"");
            warnedMissing_[index] = 1;
            continue;
        }
        // UI sprites are drawn centred on their origin, rig attachments sit on their pivot:
        // move to the sprite's centre (rig units), then to pixels with y turned down.
        Vec2 centre{(0.5f - s->pivot.x) * s->width * 0.01f, (0.5f - s->pivot.y) * s->height * 0.01f};
        DrawItem& d = ctx.list->AddUi();
        d.kind = DrawItem::Kind::Sprite;
        d.sortLayer = ctx.sortLayer;
        d.spriteId = s->id;
        d.transform = rigToCanvas * item.transform * Affine::TRS(centre, 0, {0.01f, -0.01f});
        d.color = {item.color.r * tint.r, item.color.g * tint.g, item.color.b * tint.b, item.color.a * tint.a};
        if (ctx.clipped) {
            d.clipX = ctx.clip.x;
            d.clipY = ctx.clip.y;
            d.clipW = ctx.clip.w;
            d.clipH = ctx.clip.h;
        }
    }
}

}  // namespace pk
