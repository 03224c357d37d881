// The end panel's character: which rig shows the worn skin, its reactions and their loop,
// and the end of a trial skin.
#include "game/core/GameData.hpp"
#include "game/core/Skin.hpp"
#include "game/panels/VictoryPanel.hpp"

namespace pk {

namespace {
// Stored as the last selected skin when no trial is running, so it must never be a real skin's
// index.
constexpr int kNoTrial = 100;
}

void VictoryPanel::ChooseSkeleton() {
    if (skeleton.empty()) return;
    size_t index = static_cast<size_t>(Skin(GameData::SelectedSkin()).SeparateRig());
    // A skin whose rig is not in the list falls back to the first one.
    if (index >= skeleton.size()) index = 0;
    for (size_t i = 0; i < skeleton.size(); ++i)
        if (SkeletonGraphic* s = skeleton[i].Get()) s->gameObject()->SetActive(i == index);
    skeletonAnimation = skeleton[index];
    if (SkeletonGraphic* s = skeletonAnimation.Get()) {
        // The listener holds a Ref and not this, so a completion that arrives after the panel is
        // gone does nothing.
        Ref<VictoryPanel> self(this);
        s->SetCompleteListener([self](const std::string& name, int) {
            if (VictoryPanel* p = self.Get()) p->OnAnimationComplete(name);
        });
    }
}

void VictoryPanel::ApplySkin() {
    SkeletonGraphic* s = skeletonAnimation.Get();
    const Skin skin(GameData::SelectedSkin());
    if (!s || !skin.IsRigSkin() || !s->Initialize()) return;
    s->SetSkin(skin.RigName());
    // In Spine, slots keep the old skin's attachments after a skin change until they are reset.
    s->SetSlotsToSetupPose();
}

Routine VictoryPanel::SkinRoutine() {
    // The rig is dressed once it is there; a missing or broken rig must not keep a trial
    // skin on for good, so the restore below does not wait on it.
    if (!skeletonAnimation) co_await NextFrame();
    ApplySkin();
    // Read after ApplySkin, so the panel wears the trial skin although the save returns to the
    // earlier one.
    int last = GameData::LastSelectedSkin();
    if (last != kNoTrial) {
        GameData::SetSelectedSkin(last);
        GameData::SetLastSelectedSkin(kNoTrial);
    }
}

Routine VictoryPanel::RedressAfter() {
    co_await WaitSeconds(0.5f);
    ChooseSkeleton();
    ApplySkin();
}

void VictoryPanel::PlayAnimation(const std::string& name, bool loop) {
    SkeletonGraphic* s = skeletonAnimation.Get();
    if (s && s->Initialize()) {
        s->SetAnimation(0, name, loop);
        currenAnim = name;
        return;
    }
    StartRoutine(AnimRoutine(name, loop));
}

// name is taken by value: a reference could dangle once the routine is suspended.
Routine VictoryPanel::AnimRoutine(std::string name, bool loop) {
    co_await WaitUntil([this] { return skeletonAnimation && skeletonAnimation->loaded(); });
    skeletonAnimation->SetAnimation(0, name, loop);
    currenAnim = name;
}

void VictoryPanel::OnAnimationComplete(const std::string& name) {
    // "idle" and "you" are loops and complete again and again; reacting to them would start a
    // pause each round.
    if (name == "idle" || name == "you" || pauseRunning_ || !isActiveAndEnabled()) return;
    if (won_) {
        PlayAnimation("idle", true);
        pauseRunning_ = true;
        StartRoutine(IdlePause());
    } else {
        StartRoutine(LostPause());
    }
}

Routine VictoryPanel::IdlePause() {
    co_await WaitRealSeconds(4);
    // Cleared before the next reaction plays, so that its completion can start another idle pause.
    pauseRunning_ = false;
    nextAnimation = true;
    if (animNamesVic.empty()) co_return;
    int pick = engine().random().Range(0, static_cast<int>(animNamesVic.size()));
    PlayAnimation(animNamesVic[static_cast<size_t>(pick)], false);
}

// The lost character repeats its first failed animation about two seconds after each completion,
// without idling between.
Routine VictoryPanel::LostPause() {
    co_await WaitRealSeconds(2);
    if (pauseRunning_) co_await NextFrame();
    PlayAnimation(animNamesFailed.empty() ? std::string("sad") : animNamesFailed.front(), false);
}

}  // namespace pk
