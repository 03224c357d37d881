/*
 * Adds a click listener to the object's Button, if any, that looks up AudioManager at click time.
 */
#include "game/core/BtnSound.hpp"

#include "engine/ui/Button.hpp"
#include "game/core/AudioManager.hpp"

namespace pk {

PK_REGISTER_COMPONENT(BtnSound, nullptr);

void BtnSound::Awake() {
    if (auto* b = GetComponent<Button>())
        b->onClick.AddListener([] { GameTool::AudioManager::Instance()->Shot("button"); });
}

}  // namespace pk
