#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace pk {

// What every pressure plate has: the pressed state and a way to show one of its sprites on
// the plate's own sprite renderer.
class PlateBase : public Component {
public:
    bool ressortdown = false;  // true while the plate counts as pressed

protected:
    void ShowFrame(const std::string& sprite);

private:
    bool reportedNoRenderer_ = false;
};

}  // namespace pk
