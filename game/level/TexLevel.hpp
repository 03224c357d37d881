#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace pk {

class Label;

// "LEVEL 5" from the scene name "Level_05"... whenever it is shown.
class TexLevel : public Component {
public:
    Ref<Label> text;
    std::string level;
    void OnEnable() override;
    static std::string Title(const std::string& sceneName);
};

}  // namespace pk
