#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator/Animator.hpp"
#include "engine/core/Component.hpp"

namespace pk {

class SpriteRenderer;

// Runs a frame animator (content/animators/<controller>.json, shared between objects) on its
// object, registered as "Animator". Each Update advances it by game time (real time with
// unscaledTime) and applies the current state:
//   - a clip with frames sets the sprite of the object's SpriteRenderer;
//   - curves drive the object, and fall back to the value they started from when the state
//     no longer has them:
//       "alpha"    the SpriteRenderer's colour alpha, times its alpha at the start
//       "scaleX"   local scale x, times the start scale (so a mirrored object stays mirrored)
//       "scaleY"   local scale y, the same
//       "posX"     local position x, added to the start position (local units: world units
//       "posY"     in the world, canvas pixels on a canvas)
//       "rotation" local rotation in degrees, added to the start rotation
//     Curves with other names drive nothing and are reported when the controller loads.
// A disabled component does not advance; its parameters still take changes.
// Objects without a SpriteRenderer (UI images) receive frames and alpha through
// SetSpriteTarget / SetAlphaTarget.
class AnimatorComponent : public Component {
public:
    std::string controller;  // file stem under content/animators
    bool unscaledTime = false;

    // Loads and starts the controller (no-op when it is already the running one). False,
    // with the reason logged, when it cannot be loaded; the old one then keeps running.
    bool SetController(const std::string& name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool Play(std::string_view state);
    // Null until a controller is loaded.
    Animator* animator() { return animator_.get(); }
    const Animator* animator() const { return animator_.get(); }

    void SetSpriteTarget(std::function<void(std::string_view sprite)> target) { spriteTarget_ = std::move(target); }
    void SetAlphaTarget(std::function<void(float alpha)> target) { alphaTarget_ = std::move(target); }

    // Advances by dt seconds and applies the result (Update uses the frame's time).
    void Step(float dt);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    enum Property { kAlpha, kScaleX, kScaleY, kPosX, kPosY, kRotation, kPropertyCount };
    static const char* PropertyName(Property p);

private:
    void Apply();
    void Capture(int property);
    void Restore(int property);
    void RestoreAll();

    std::shared_ptr<const AnimatorController> controller_;
    std::string loadedName_;
    std::unique_ptr<Animator> animator_;
    std::vector<uint8_t> clipCurves_;  // by clip: a bit per Property it has a curve for
    std::string_view shownSprite_;     // the frame last handed to the sprite target
    bool driven_[kPropertyCount] = {};
    float base_[kPropertyCount] = {};
    std::function<void(std::string_view)> spriteTarget_;
    std::function<void(float)> alphaTarget_;
};

}  // namespace pk
