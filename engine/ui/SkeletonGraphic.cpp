/*
 * Plays a skeletal rig through a RigPlayer and turns its posed attachments into UI sprite draw
 * items. Most controls call Initialize first, so they can be used before Start has run. LateUpdate
 * advances the animation and poses the skeleton; Submit then reads the posed items and adds the
 * widget's placement, tint and clipping.
 */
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

// An empty rig is left alone here, so code that adds the component can still name one before
// Start, which tries again and warns.
void SkeletonGraphic::Awake() {
    if (!rig.empty()) Initialize();
}

void SkeletonGraphic::Start() {
    if (rig.empty() && !player_.loaded()) Log::Warning("SkeletonGraphic on " + name() + ": no rig set");
    Initialize();
}

bool SkeletonGraphic::Initialize() { return player_.Ensure(engine(), rig, "SkeletonGraphic", name(), StartSettings()); }

bool SkeletonGraphic::SetRig(const std::string& name) {
    // When the player defers the switch, the rig field and the loaded rig stay as they are;
    // LateUpdate gets the name back from Update and calls SetRig again.
    if (player_.DeferRig(name)) return true;
    rig = name;
    // The old rig has to go first, because Initialize loads only when nothing is loaded; it reads
    // the name just stored in rig.
    player_.Drop();
    return Initialize();
}

bool SkeletonGraphic::SetSkin(const std::string& name) {
    // The skin field changes only after the player has accepted the name, so a failed call leaves
    // the previous one in place.
    if (!Initialize() || !player_.SetSkin(name)) return false;
    skin = name;
    // Poses again at once, so the new skin does not wait for the next LateUpdate.
    player_.Pose(Color::White());
    return true;
}

void SkeletonGraphic::SetSlotsToSetupPose() {
    if (Initialize()) player_.SetSlotsToSetupPose();
}

void SkeletonGraphic::SetAnimation(int track, const std::string& name, bool loopIt, float trackTimeScale) {
    if (Initialize()) player_.SetAnimation(track, name, loopIt, trackTimeScale);
}

void SkeletonGraphic::AddAnimation(int track, const std::string& name, bool loopIt, float delay) {
    if (Initialize()) player_.AddAnimation(track, name, loopIt, delay);
}

void SkeletonGraphic::CrossFade(int track, const std::string& name, bool loopIt, float mix) {
    if (Initialize()) player_.CrossFade(track, name, loopIt, mix);
}

void SkeletonGraphic::ClearTrack(int track) { player_.ClearTrack(track); }

float SkeletonGraphic::AnimationDuration(const std::string& name) const { return player_.AnimationDuration(name); }

bool SkeletonGraphic::HasAnimation(const std::string& name) const { return player_.HasAnimation(name); }

std::string SkeletonGraphic::CurrentAnimation(int track) const { return player_.CurrentAnimation(track); }

void SkeletonGraphic::SetCompleteListener(CompleteListener listener) {
    player_.SetCompleteListener(std::move(listener));
}

void SkeletonGraphic::LateUpdate() {
    if (!Initialize()) return;
    const Clock& c = engine().clock();
    float dt = unscaledTime ? c.unscaledDeltaTime : c.deltaTime;
    // A negative timeScale counts as 0: the animation holds still and does not run backwards.
    if (auto next = player_.Update(dt * std::max(0.0f, timeScale))) {
        SetRig(*next);
        return;
    }
    // Posed in white because Submit multiplies the widget's tint into each item; a tint here as
    // well would be applied twice.
    player_.Pose(Color::White());
}

void SkeletonGraphic::Submit(const UiDrawContext& ctx) {
    const std::vector<SkeletonDrawItem>* drawn = player_.drawn();
    if (!drawn || !ctx.list) return;
    Color tint = DrawColor();
    tint.a *= ctx.alpha;
    // Nothing would be visible at nearly zero alpha or inside an empty clip rectangle, so no items
    // are added.
    if (tint.a <= 0.001f || (ctx.clipped && (ctx.clip.w <= 0 || ctx.clip.h <= 0))) return;
    // Placing an attachment needs its sprite's size and pivot: without the packed art
    // (no renderer) there is nothing to draw.
    const RenderSystem* render = engine().GetSystem<RenderSystem>();
    const SpriteAtlas* atlas = render ? render->atlas() : nullptr;
    if (!atlas) return;
    // Rig space (units, y up) -> canvas pixels (y down), origin at the widget's pivot.
    float k = 100 * scale;
    // The negative y scale turns rig space upside down to match the canvas; flipX mirrors about
    // the pivot by negating x as well.
    Affine rigToCanvas = ctx.localToCanvas * Affine::TRS({}, 0, {flipX ? -k : k, -k});
    for (const SkeletonDrawItem& item : *drawn) {
        const AtlasSprite* s = player_.SpriteOf(*atlas, item);
        // An attachment without a sprite in the atlas is skipped and the rest of the rig still
        // draws.
        if (!s) continue;
        // UI sprites are drawn centred on their origin, rig attachments sit on their pivot:
        // move to the sprite's centre (rig units), then to pixels with y turned down.
        Vec2 centre{(0.5f - s->pivot.x) * s->width * 0.01f, (0.5f - s->pivot.y) * s->height * 0.01f};
        // Items are added in the order of the drawn list, so later attachments follow earlier ones
        // in the UI list.
        DrawItem& d = ctx.list->AddUi();
        d.kind = DrawItem::Kind::Sprite;
        d.sortLayer = ctx.sortLayer;
        d.spriteId = s->id;
        // Read from right to left: sprite pixels shrink to rig units, move to the centre, take the
        // attachment's transform, then grow to canvas pixels. A sprite 50 pixels wide becomes 0.5
        // units and is 50 canvas pixels again at scale 1. The two y flips cancel, so the image
        // stays upright.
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
