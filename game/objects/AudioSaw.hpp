#pragma once
#include <string>

#include "engine/audio/SoundSource.hpp"
#include "engine/core/Component.hpp"
#include "game/core/ListenerToken.hpp"

namespace pk {

// The whirr of a saw: its loop plays only while the saw is on screen and sound effects are on
// (not muted, effect volume at full, and no ActiveAudio(false) since the last true). Put it
// on the object with the saw's renderer, whose visibility it follows.
class AudioSaw : public Component {
public:
    std::string audio = "saw";  // the loop's clip
    bool checkOnBecameVisible = false;
    bool checkStop = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    bool playing() const { return source_.IsPlaying(); }

private:
    void OnActiveAudio(bool active);
    GameTool::ListenerToken audio_;
    SoundSource source_;
};

}  // namespace pk
