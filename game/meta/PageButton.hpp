#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace pk {

// A button that moves between the home screen's pages: it opens `page`, or, when hidePanel
// is set, closes that panel (a panel over a page), or without either goes back to the page
// shown before. Back buttons carry one, with an AndroidBackButton beside it.
class PageButton : public Component {
public:
    std::string page;
    Ref<GameObject> hidePanel;

    void Awake() override;
    void Press();
};

}  // namespace pk
