/*
 * Draws a rig held by a RigPlayer as a world Renderer component. Calls that need the rig go
 * through Initialize first, so it loads on first use; LateUpdate then advances the tracks and
 * poses the skeleton. WorldBounds and Submit read the attachments left by the last pose and give
 * nothing before there is one.
 */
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
    if (rig.empty() && !player_.loaded()) Log::Warning("SkeletonAnimation on " + name() + ": no rig set");
    Initialize();
}

bool SkeletonAnimation::Initialize() {
    return player_.Ensure(engine(), rig, "SkeletonAnimation", name(), StartSettings());
}

bool SkeletonAnimation::SetRig(const std::string& name) {
    // Asked from a listener while the state is updating: swapped once the update is done.
    if (player_.DeferRig(name)) return true;
    // The field changes first because Initialize loads whatever it names, and Drop must come
    // before it because Ensure does nothing while a rig is loaded.
    rig = name;
    player_.Drop();
    return Initialize();
}

// The field is written only once the player has accepted the skin, so a refused name leaves it as
// it was for the next load. Posing here makes the new attachments show without waiting for
// LateUpdate.
bool SkeletonAnimation::SetSkin(const std::string& name) {
    if (!Initialize() || !player_.SetSkin(name)) return false;
    skin = name;
    player_.Pose(color);
    return true;
}

void SkeletonAnimation::SetSlotsToSetupPose() {
    if (Initialize()) player_.SetSlotsToSetupPose();
}

void SkeletonAnimation::ApplyState() {
    if (Initialize()) player_.Pose(color);
}

void SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loopIt, float trackTimeScale) {
    if (Initialize()) player_.SetAnimation(track, name, loopIt, trackTimeScale);
}

void SkeletonAnimation::CrossFade(int track, const std::string& name, bool loopIt, float mix) {
    if (Initialize()) player_.CrossFade(track, name, loopIt, mix);
}

void SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loopIt, float delay) {
    if (Initialize()) player_.AddAnimation(track, name, loopIt, delay);
}

// Goes straight to the player, so it never causes a rig to load.
void SkeletonAnimation::ClearTrack(int track) { player_.ClearTrack(track); }

float SkeletonAnimation::AnimationDuration(const std::string& name) const { return player_.AnimationDuration(name); }

std::string SkeletonAnimation::CurrentAnimation(int track) const { return player_.CurrentAnimation(track); }

void SkeletonAnimation::SetCompleteListener(CompleteListener listener) {
    player_.SetCompleteListener(std::move(listener));
}

void SkeletonAnimation::SetEventListener(EventListener listener) { player_.SetEventListener(std::move(listener)); }

void SkeletonAnimation::LateUpdate() {
    if (!Initialize()) return;
    const Clock& c = engine().clock();
    float dt = unscaledTime ? c.unscaledDeltaTime : c.deltaTime;
    // A negative timeScale counts as 0 and freezes the pose. A rig asked for by a listener comes
    // back here, when the update is over and the old skeleton can be dropped.
    if (auto next = player_.Update(dt * std::max(0.0f, timeScale))) {
        SetRig(*next);
        return;
    }
    player_.Pose(color);
}

Affine SkeletonAnimation::RigToWorld() const {
    // Scale and flip act in rig space, before the object's transform: with scale 2 and flipX, rig
    // point (1, 3) becomes (-2, 6).
    return transform()->LocalToWorld() * Affine::TRS({}, 0, {flipX ? -scale : scale, scale});
}

Bounds2D SkeletonAnimation::WorldBounds(const RenderContext& ctx) const {
    Bounds2D b;
    const std::vector<SkeletonDrawItem>* drawn = player_.drawn();
    if (!drawn || !ctx.atlas) return b;
    Affine toWorld = RigToWorld();
    for (const SkeletonDrawItem& item : *drawn) {
        const AtlasSprite* s = player_.SpriteOf(*ctx.atlas, item);
        if (!s) continue;
        // At 100 pixels per unit, a 200x100 sprite with pivot (0.5, 0) is 2 by 1 and spans (-1, 0)
        // to (1, 1) around its attachment point.
        Vec2 size{s->width * 0.01f, s->height * 0.01f};
        Vec2 lo{-s->pivot.x * size.x, -s->pivot.y * size.y};
        b.AddTransformedRect(toWorld * item.transform, lo, lo + size);
    }
    return b;
}

void SkeletonAnimation::Submit(DrawList& list, const RenderContext&) const {
    const std::vector<SkeletonDrawItem>* drawn = player_.drawn();
    if (!drawn) return;
    Affine toWorld = RigToWorld();
    for (const SkeletonDrawItem& item : *drawn) {
        DrawItem& d = AddItem(list);
        d.kind = DrawItem::Kind::Sprite;
        d.spriteId = player_.SpriteIdOf(item);
        d.transform = toWorld * item.transform;
        // The tint went in when the skeleton was posed, so a changed color field shows from the
        // next pose on.
        d.color = item.color;
    }
}

}  // namespace pk
