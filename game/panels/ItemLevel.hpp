#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace pk {

class Image;
class Label;

// One level slot of the end panel's progress bar.
class ItemLevel : public Component {
public:
    Ref<Image> iconLevel;
    Ref<Image> BGLevel;
    Ref<Label> numberLevel;  // optional: the level's number under the slot

    // Sizes the icon (canvas pixels) and sets its picture.
    void SetSizeIcon(float width, float height, const std::string& picture);
    void SetBackGroundLevel(const std::string& picture);
    void SetNumber(int levelNumber);
    // Levels not reached yet show their icon faded.
    void SetReached(bool reached);
};

}  // namespace pk
