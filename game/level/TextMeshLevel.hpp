#pragma once
#include "engine/core/Component.hpp"

namespace pk {

class TextMesh;

// Shows the current level's title from the catalogue.
class TextMeshLevel : public Component {
public:
    Ref<TextMesh> text;
    void Start() override;
};

}  // namespace pk
