/*
 * Runs the intro as a single routine that plays each clip with its caption and then waits. Both
 * open calls go through Begin, which stops a running sequence and its sound before it starts a new
 * one. CloseIntro and OnDisable both silence the voice and clear playing_, but only CloseIntro
 * sets muted_, which holds until the next Begin.
 */
#include "game/meta/IntroController.hpp"

#include "engine/audio/AudioEngineSystem.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/Label.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameData.hpp"

namespace pk {

PK_REGISTER_COMPONENT(IntroController, [](TypeBuilder<IntroController>& t) {
    t.Field("audioClip", &IntroController::audioClip)
        .Field("target", &IntroController::target)
        .Field("caption", &IntroController::caption)
        .Field("captions", &IntroController::captions)
        .Field("endObject", &IntroController::endObject)
        .Field("skipLabel", &IntroController::skipLabel)
        .Field("skipText", &IntroController::skipText)
        .Field("playText", &IntroController::playText)
        .Field("closeText", &IntroController::closeText);
});

void IntroController::OpenIntro() { Begin(false); }

void IntroController::OpenIntroFromUI() { Begin(true); }

void IntroController::Begin(bool hideAtEnd) {
    StopRoutine(sequence_);
    audioSource_.Stop();
    muted_ = false;
    playing_ = false;
    if (!isActiveAndEnabled()) return;  // routines need an active object: its panel shows it first
    sequence_ = StartRoutine(Sequence(hideAtEnd));
}

void IntroController::CloseIntro() {
    StopRoutine(sequence_);
    playing_ = false;
    audioSource_.Stop();
    muted_ = true;
    audioSource_.SetVolume(0);
}

void IntroController::OnDisable() {
    // Its routine ends with the object; the voice must not go on without the picture.
    playing_ = false;
    audioSource_.Stop();
}

void IntroController::PlayClip(size_t i) {
    // Either list may be shorter than the sequence: a missing clip gives silence and a missing
    // caption gives blank text, while the timing stays the same.
    currentClip_ = i < audioClip.size() ? audioClip[i] : "";
    if (Label* l = caption.Get()) l->SetText(i < captions.size() ? captions[i] : "");
    AudioSystem* audio = AudioEngineSystem::Current();
    if (!audio || currentClip_.empty()) return;
    audioSource_ = audio->CreateSource(currentClip_, false);
    audioSource_.SetVolume(muted_ ? 0 : GameTool::AudioManager::sfxVolume());
    audioSource_.Play();
}

Routine IntroController::Sequence(bool hideAtEnd) {
    playing_ = true;
    if (Label* l = skipLabel.Get()) l->SetText(skipText);
    if (GameObject* e = endObject.Get()) e->SetActive(false);
    if (GameObject* t = target.Get()) t->SetActive(true);
    for (size_t i = 0; i < 4; ++i) {
        PlayClip(i);
        // The wait alone decides when the next clip starts; nothing asks whether the current one
        // has finished. Together the waits make 1.5 + 4.7 + 2.5 + 4.0 = 12.7 seconds before the
        // closing steps.
        co_await WaitSeconds(kWaits[i]);
    }
    // Cleared before the early return below, so playing() turns false for both kinds of opening.
    playing_ = false;
    if (!hideAtEnd) co_return;
    if (GameObject* t = target.Get()) t->SetActive(false);
    if (GameObject* e = endObject.Get()) e->SetActive(true);
    // Over: the button now leads into the first level, or back for a player who has played.
    if (Label* l = skipLabel.Get()) l->SetText(GameData::WatchedIntro() ? closeText : playText);
}

}  // namespace pk
