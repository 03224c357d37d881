#pragma once
#include <string>
#include <vector>

#include "engine/audio/SoundSource.hpp"
#include "engine/core/Component.hpp"

namespace pk {

class Label;

// The spoken intro: four voice clips over the intro picture, each followed by its pause.
// OpenIntro (a first level start) leaves the picture up at the end; OpenIntroFromUI (the
// intro button) takes it down.
class IntroController : public Component {
public:
    std::vector<std::string> audioClip;  // the four voice clips, in order
    Ref<GameObject> target;              // the intro picture
    Ref<Label> caption;                  // optional: shows captions[i] while clip i plays
    std::vector<std::string> captions;
    Ref<GameObject> endObject;  // optional: shown once the button's intro is over
    Ref<Label> skipLabel;       // optional: the skip button's text, which says what it does
    std::string skipText = "SKIP", playText = "PLAY", closeText = "OK";

    // The pause after each clip, in seconds of game time.
    static constexpr float kWaits[4] = {1.5f, 4.7f, 2.5f, 4.0f};

    void OpenIntro();
    void OpenIntroFromUI();
    void CloseIntro();

    // What plays: the clip started last ("" before any) and whether the sequence runs.
    const std::string& currentClip() const { return currentClip_; }
    bool playing() const { return playing_; }
    bool muted() const { return muted_; }

    void OnDisable() override;

private:
    void Begin(bool hideAtEnd);
    void PlayClip(size_t i);
    Routine Sequence(bool hideAtEnd);
    SoundSource audioSource_;
    std::string currentClip_;
    RoutineHandle sequence_{};
    bool playing_ = false;
    bool muted_ = false;
};

}  // namespace pk
