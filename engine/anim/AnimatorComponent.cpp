/*
 * Connects an Animator to the object it animates. SetController loads a shared controller and
 * notes which properties each clip drives; each Step then advances the animator, and Apply writes
 * the current sprite and curve values to the object. A property's own value is captured just
 * before a curve first drives it and put back once the current state has no such curve, so Capture
 * and Restore must stay paired through driven_ and base_.
 */
#include "engine/anim/AnimatorComponent.hpp"

#include <mutex>
#include <set>

#include "engine/anim/AnimCache.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace pk {

PK_REGISTER_COMPONENT_AS(AnimatorComponent, "Animator", [](TypeBuilder<AnimatorComponent>& t) {
    t.Field("controller", &AnimatorComponent::controller).Field("unscaledTime", &AnimatorComponent::unscaledTime);
});

namespace {
// Says once per controller which of its curves drive nothing here.
void ReportUnknownCurves(const AnimatorController& c, const std::string& file) {
    // Keyed by address, which works because AnimCache keeps each loaded controller, so no address
    // is reused by another one.
    static std::set<const AnimatorController*> reported;
    static std::mutex m;
    std::lock_guard lock(m);
    if (!reported.insert(&c).second) return;
    for (const AnimatorClip& clip : c.Clips())
        for (const FloatCurve& curve : clip.curves) {
            bool known = false;
            for (int p = 0; p < AnimatorComponent::kPropertyCount; ++p)
                known = known ||
                        curve.property == AnimatorComponent::PropertyName(static_cast<AnimatorComponent::Property>(p));
            if (!known)
                Log::Warning(file + ": clips." + clip.name + ".curves." + curve.property +
                             ": drives nothing (alpha, scaleX, scaleY, posX, posY, rotation)");
        }
}
}  // namespace

// These strings are what curve names in animator files are matched against, and Apply looks curve
// values up by them, so changing one disconnects existing curves.
const char* AnimatorComponent::PropertyName(Property p) {
    switch (p) {
        case kAlpha:
            return "alpha";
        case kScaleX:
            return "scaleX";
        case kScaleY:
            return "scaleY";
        case kPosX:
            return "posX";
        case kPosY:
            return "posY";
        case kRotation:
            return "rotation";
        case kPropertyCount:
            break;
    }
    return "";
}

bool AnimatorComponent::SetController(const std::string& name) {
    // Asking for the running controller again leaves its state and parameters as they are. Without
    // an animator the load is tried again, even for the same name.
    if (animator_ && name == loadedName_) return true;
    std::string where = "Animator on " + this->name() + ": ";
    if (!AnimCache::IsAssetName(name)) {
        Log::Error(where + "controller '" + name +
                   "' is not a file name under animators/ (letters, digits, _ and - only)");
        return false;
    }
    std::string file = engine().ContentPath("animators/" + name + ".json");
    std::shared_ptr<const AnimatorController> loaded;
    try {
        loaded = AnimCache::Controller(file);
    } catch (const std::exception& e) {
        Log::Error(where + e.what());
        return false;
    }
    // Failed loads have returned by now; the component's own state changes only from here on.
    ReportUnknownCurves(*loaded, file);
    // Must come before the switch: otherwise the new controller would take values driven by the
    // old one as its base.
    RestoreAll();
    controller_ = std::move(loaded);
    loadedName_ = name;
    controller = name;
    animator_ = std::make_unique<Animator>(controller_);
    // The component may be disabled at this moment, and a new animator has to match that, since
    // OnEnable and OnDisable only report changes.
    animator_->SetEnabled(isActiveAndEnabled());
    // Cleared so that the sprite target receives the new controller's first frame even if its name
    // equals the last one shown.
    shownSprite_ = {};
    // Comparing names once here spares Apply the work each frame. A clip with curves for alpha
    // (bit 0) and posY (bit 4) gets 1 + 16 = 17.
    clipCurves_.assign(controller_->Clips().size(), 0);
    for (size_t i = 0; i < controller_->Clips().size(); ++i)
        for (const FloatCurve& curve : controller_->Clips()[i].curves)
            for (int p = 0; p < kPropertyCount; ++p)
                if (curve.property == PropertyName(static_cast<Property>(p))) clipCurves_[i] |= uint8_t(1u << p);
    return true;
}

// Without a loaded controller the parameter calls do nothing and are not remembered for later;
// GetBool and Play then return false.
void AnimatorComponent::SetBool(std::string_view name, bool value) {
    if (animator_) animator_->SetBool(name, value);
}
bool AnimatorComponent::GetBool(std::string_view name) const { return animator_ && animator_->GetBool(name); }
void AnimatorComponent::SetTrigger(std::string_view name) {
    if (animator_) animator_->SetTrigger(name);
}
void AnimatorComponent::ResetTrigger(std::string_view name) {
    if (animator_) animator_->ResetTrigger(name);
}
bool AnimatorComponent::Play(std::string_view state) { return animator_ && animator_->Play(state); }

void AnimatorComponent::Awake() {
    if (!controller.empty()) SetController(controller);
}

// A second chance for a controller name that was set after Awake, or whose load failed there.
void AnimatorComponent::Start() {
    if (!animator_ && !controller.empty()) SetController(controller);
}

void AnimatorComponent::OnEnable() {
    if (animator_) animator_->SetEnabled(true);
}

// Driven values are not restored here: the object keeps the pose last applied.
void AnimatorComponent::OnDisable() {
    if (animator_) animator_->SetEnabled(false);
}

void AnimatorComponent::Update() {
    const Clock& c = engine().clock();
    Step(unscaledTime ? c.unscaledDeltaTime : c.deltaTime);
}

void AnimatorComponent::Step(float dt) {
    if (!animator_ || !isActiveAndEnabled()) return;
    animator_->Update(dt);
    Apply();
}

void AnimatorComponent::Apply() {
    SpriteRenderer* sr = GetComponent<SpriteRenderer>();
    std::string_view sprite = animator_->CurrentSprite();
    if (!sprite.empty()) {
        // An empty sprite name skips this block, so a state without frames leaves the last sprite
        // showing.
        if (sr && sr->sprite() != sprite) sr->SetSprite(sprite);
        if (spriteTarget_ && sprite != shownSprite_) spriteTarget_(sprite);
        shownSprite_ = sprite;
    }
    // A negative clip index means the state has no clip. Its mask is 0, so the loop below restores
    // everything still driven.
    int clip = controller_->States()[static_cast<size_t>(animator_->CurrentState())].clip;
    unsigned curves = clip < 0 ? 0u : clipCurves_[static_cast<size_t>(clip)];
    Transform* t = transform();
    for (int p = 0; p < kPropertyCount; ++p) {
        if (!(curves & (1u << p))) {
            if (driven_[p]) Restore(p);
            continue;
        }
        // Captured before the first write and not again while driven, so each frame starts from
        // the same base and offsets do not add up. Changes other code makes to a driven property
        // are overwritten by the next Apply.
        if (!driven_[p]) Capture(p);
        float v = animator_->CurveValue(PropertyName(static_cast<Property>(p)));
        switch (p) {
            case kAlpha:
                if (sr) sr->color.a = base_[p] * v;
                // The target receives the bare curve value, without the base that the
                // SpriteRenderer's alpha is multiplied by.
                if (alphaTarget_) alphaTarget_(v);
                break;
            case kScaleX:
                // With a base of -1 and a curve value of 1.5 the scale becomes -1.5. The other
                // axis is read back and passed through, since the setter takes both.
                t->SetLocalScale({base_[p] * v, t->localScale().y});
                break;
            case kScaleY:
                t->SetLocalScale({t->localScale().x, base_[p] * v});
                break;
            case kPosX:
                // Offsets add to the base: a base of 2 and a curve value of 0.5 give 2.5.
                t->SetLocalPosition({base_[p] + v, t->localPosition().y});
                break;
            case kPosY:
                t->SetLocalPosition({t->localPosition().x, base_[p] + v});
                break;
            case kRotation:
                t->SetLocalRotation(base_[p] + v);
                break;
        }
    }
}

void AnimatorComponent::Capture(int p) {
    Transform* t = transform();
    switch (p) {
        case kAlpha: {
            SpriteRenderer* sr = GetComponent<SpriteRenderer>();
            // Without a SpriteRenderer the base is 1, the neutral factor.
            base_[p] = sr ? sr->color.a : 1;
            break;
        }
        case kScaleX:
            base_[p] = t->localScale().x;
            break;
        case kScaleY:
            base_[p] = t->localScale().y;
            break;
        case kPosX:
            base_[p] = t->localPosition().x;
            break;
        case kPosY:
            base_[p] = t->localPosition().y;
            break;
        case kRotation:
            base_[p] = t->localRotation();
            break;
    }
    driven_[p] = true;
}

// Writes the captured value back and clears driven_, so the next curve on this property captures
// afresh.
void AnimatorComponent::Restore(int p) {
    Transform* t = transform();
    switch (p) {
        case kAlpha:
            if (SpriteRenderer* sr = GetComponent<SpriteRenderer>()) sr->color.a = base_[p];
            // The alpha target was given factors rather than final values, so 1 undoes the effect.
            if (alphaTarget_) alphaTarget_(1);
            break;
        case kScaleX:
            t->SetLocalScale({base_[p], t->localScale().y});
            break;
        case kScaleY:
            t->SetLocalScale({t->localScale().x, base_[p]});
            break;
        case kPosX:
            t->SetLocalPosition({base_[p], t->localPosition().y});
            break;
        case kPosY:
            t->SetLocalPosition({t->localPosition().x, base_[p]});
            break;
        case kRotation:
            t->SetLocalRotation(base_[p]);
            break;
    }
    driven_[p] = false;
}

void AnimatorComponent::RestoreAll() {
    for (int p = 0; p < kPropertyCount; ++p)
        if (driven_[p]) Restore(p);
}

}  // namespace pk
