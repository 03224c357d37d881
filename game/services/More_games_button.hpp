#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace pk {

class Button;

// Opens the store's search for the publisher's games.
class More_games_button : public Component {
public:
    std::string publisher = "Orrin Labs";
    Ref<Button> button;  // optional: else the Button on this object

    void Awake() override;
    void moregames();
    // "market://search?q=pub:<publisher>", the query encoded.
    std::string Address() const;
};

}  // namespace pk
