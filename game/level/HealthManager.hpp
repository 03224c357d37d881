#pragma once
#include <string>
#include <vector>

#include "game/core/ListenerToken.hpp"
#include "game/core/SceneSingleton.hpp"

namespace pk {

class Image;

// The player's hit points for this attempt, the health bar with the skin avatar, and the
// hand-over to the death sequence at 0.
class HealthManager : public SceneSingleton<HealthManager> {
public:
    Ref<Image> AvatarIamge;
    std::vector<std::string> avatarSprite;  // by skin index
    bool isPlaying = false;
    Ref<GameObject> controllerUI;
    float currentHealth = 3, startHeath = 3;
    Ref<Image> visualHealth;
    bool isDead = false;

    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void HurtPlayer(float damageToGive);
    void HandleHealthBar();

private:
    void ShowAvatar();
    GameTool::ListenerToken trialSkin_;
};

}  // namespace pk
