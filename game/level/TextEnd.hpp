#pragma once
#include "engine/core/Component.hpp"

namespace pk {

class TextMesh;

// Shows the next level's title (the first level's after the last).
class TextEnd : public Component {
public:
    Ref<TextMesh> text;
    void Start() override;
};

}  // namespace pk
