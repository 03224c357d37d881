#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace pk {

// A checkpoint flag that takes the level theme's look: index 0 jungle, 1 factory.
class New_Flag : public Component {
public:
    std::vector<std::string> sprites;    // 2 sprite names
    std::vector<std::string> animators;  // 2 animator controller names
    void Start() override;
};

}  // namespace pk
