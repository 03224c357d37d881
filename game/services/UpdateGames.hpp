#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace pk {

class Button;

// Opens the store page of a package (this game's, by default, for its update).
class UpdateGames : public Component {
public:
    std::string androidPackage;  // "": this application's identifier
    Ref<Button> button;          // optional: else the Button on this object

    void Awake() override;
    void OnPressMoreGameButton();
    // "market://details?id=<package>", the id encoded.
    std::string Address() const;
};

}  // namespace pk
