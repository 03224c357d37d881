#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Registry.hpp"

namespace pk {

// A pooled arrow that flies along its direction at a steady speed and goes back to the pool
// at the first thing it hits; hitting the player hurts it, knocks it away from the arrow
// (sideways and from the heights) and leaves a splash of bloodEffect.
class Arrow : public Component {
public:
    enum class Direction { Left = 0, Right = 1, Up = 2, Down = 3 };

    float speed = 30;
    float rotationSpeed = 0;  // degrees per second
    int damageToGive = 1;
    std::string bloodEffect;  // prefab name; "" for none
    Direction direction = Direction::Left;

    void FixedUpdate() override;
    void OnCollisionEnter2D(const Collision2D& c) override;
};

}  // namespace pk

PK_ENUM_NAMES(pk::Arrow::Direction, {{"Left", pk::Arrow::Direction::Left},
                                     {"Right", pk::Arrow::Direction::Right},
                                     {"Up", pk::Arrow::Direction::Up},
                                     {"Down", pk::Arrow::Direction::Down}});
