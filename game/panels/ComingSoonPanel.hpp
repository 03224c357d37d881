#pragma once
#include "engine/core/Component.hpp"

namespace pk {

class Button;

// A screen whose content ships later: it says so and closes. Closing either hides the
// panel's object (a prompt over the end page) or goes back to the page shown before it.
class ComingSoonPanel : public Component {
public:
    Ref<Button> closeBtn;
    bool backToPreviousPage = false;

    void Awake() override;
    void Close();
};

}  // namespace pk
