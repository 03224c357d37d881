#pragma once
#include "engine/ui/Graphic.hpp"

namespace pk {

// A sprite (or a plain colour when sprite is empty) filling the widget's rectangle. Its
// kind is the scene field "imageType" ("type" already names the component in scene files):
//   Simple: stretched to the rectangle (or fitted inside it with preserveAspect).
//   Sliced: a 9-slice sprite drawn at the rectangle's size, keeping its borders.
//   Filled: partly drawn by fillAmount (0..1) along fillMethod: health bars, count-down rings.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class Fill { Horizontal, Vertical, Radial360 };

    std::string sprite;
    Type imageType = Type::Simple;
    Fill fillMethod = Fill::Horizontal;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    void Submit(const UiDrawContext& ctx) override;
};

}  // namespace pk
