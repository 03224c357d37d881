#pragma once
#include "engine/core/Component.hpp"

namespace pk {

class TextMesh;

// Shows the title of the level the loading screen is taking the player to (the current
// level's, from the catalogue), or "HOME" when it is taking them home.
class TextMeshLevel : public Component {
public:
    Ref<TextMesh> text;
    void Start() override;
};

}  // namespace pk
