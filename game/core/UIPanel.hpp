#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace pk {

class UIPanelAnim;

// One panel of a page. Showing activates the object and plays the show clip; hiding plays
// the hide clip and deactivates the object when it ends (at once without a clip). Clips run
// in real time, so panels animate while the game is paused.
class UIPanel : public Component {
public:
    bool freez = false;
    std::string hide;  // clip names; empty = none
    std::string show;
    std::string currentClip;

    bool IsVisible() const;
    void SetVisible(bool visible, bool immediately);

private:
    UIPanelAnim* Anim() const;
};

}  // namespace pk
