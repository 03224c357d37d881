#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace pk {

class Label;

// The language switch of the settings: each press of the button on this object moves to the
// next language the game has a table for, shows its name and keeps the choice in the save
// store ("Language"), which the window run applies at start.
class LanguageSetting : public Component {
public:
    Ref<Label> nameText;

    static constexpr const char* kKey = "Language";

    void Awake() override;
    void OnEnable() override;
    void Next();
    // The language's own name from its table ("Français"), or its code.
    std::string NameOf(const std::string& code) const;
    // The stored choice, when there is a table for it; the run's language stays otherwise.
    static void ApplyStored();

private:
    void Show();
};

}  // namespace pk
