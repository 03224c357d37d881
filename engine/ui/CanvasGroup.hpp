#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// Settings for a whole subtree: alpha multiplies every graphic below, interactable false
// makes every widget below inert, and blocksRaycasts false lets pointer events pass through
// the subtree to whatever lies beneath.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace pk
