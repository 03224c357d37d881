#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Registry.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace pk {

// What every pressure plate has: the pressed state and a way to show one of its sprites on
// the plate's own sprite renderer.
class PlateBase : public Component {
public:
    bool ressortdown = false;  // true while the plate counts as pressed

protected:
    void ShowFrame(const std::string& sprite);
};

// What every plate declares, whichever frames it has.
template <class T>
TypeBuilder<T>& PlateBaseFields(TypeBuilder<T>& t) {
    return t.Field("ressortdown", &T::ressortdown)
        .template RequireComponent<SpriteRenderer>(
            "a plate needs a SpriteRenderer on its own object to show its frames");
}

}  // namespace pk
