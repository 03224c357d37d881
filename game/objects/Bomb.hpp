#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace pk {

class CircleCollider2D;

// The timed bomb: lies where it was put, blinks from 1 s on and blows up 3 or 4 s later,
// opening its blast area (`circle`) for the last 0.1 s before it removes itself. What the
// blast area does to whoever touches it is up to the components beside it in the scene.
class Bomb : public Component {
public:
    Ref<CircleCollider2D> circle;  // disabled in the scene
    std::string bombEffect;        // prefab spawned at the blast

    void Start() override;

private:
    Routine Countdown();
    Routine BlinkLoop();
};

}  // namespace pk
