#pragma once
#include "engine/core/Component.hpp"

namespace pk {

class Graphic;

// The logo splash, the first scene: the "Logo" music, the studio logo fading out, then the
// current level through the loading screen.
class splControl : public Component {
public:
    static constexpr float kFadeDelay = 1.0f;
    static constexpr float kFadeDuration = 1.0f;
    static constexpr float kLoadDelay = 0.2f;

    Ref<Graphic> talvorLogo;

    void Start() override;
    float logoAlpha() const { return alpha_; }
    bool fadeDone() const { return fadeDone_; }

private:
    Routine Fade();
    Routine RunonNetWorkError1();
    void SetAlpha(float a);
    void LoadLevel(const std::string& scene);
    float alpha_ = 1;
    bool fadeDone_ = false;
};

}  // namespace pk
