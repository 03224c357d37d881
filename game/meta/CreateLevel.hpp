#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace pk {

// Builds one section of a level map: a button per level number from start to end.
class CreateLevel : public Component {
public:
    std::string levelButton;  // prefab of the button (with a SelectLevel)
    int start = 1, end = 30;
    Ref<GameObject> clouds;   // covers a section that is still locked

    void Create();
    void SetCloud();
};

}  // namespace pk
