/*
 * Sets the slider again on each enable, so a reopened panel shows the current volume, and does so
 * without notifying, so the slider's change listeners don't run.
 */
#include "game/core/SliderAudio.hpp"

#include "engine/ui/Slider.hpp"
#include "game/core/AudioManager.hpp"

namespace pk {

PK_REGISTER_COMPONENT(SliderAudio, [](TypeBuilder<SliderAudio>& t) { t.Field("isMusic", &SliderAudio::isMusic); });

void SliderAudio::OnEnable() {
    if (auto* s = GetComponent<Slider>())
        s->SetValueWithoutNotify(isMusic ? GameTool::AudioManager::musicVolume() : GameTool::AudioManager::sfxVolume());
}

}  // namespace pk
