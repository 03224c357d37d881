#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// The stomp hint: shown the first time its object comes into view, once per installation
// (the stored "TutorialsKillEnemy").
class TutorialKillEnemy : public Component {
public:
    Ref<GameObject> ui;
    void OnBecameVisible() override;

private:
    bool seen_ = false;
};

}  // namespace pk
