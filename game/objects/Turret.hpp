#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Registry.hpp"
#include "engine/physics/LayerMask.hpp"

namespace pk {

// What a turret fires: the pooled arrow of that name, turned so that it points the way its
// own direction flies it.
enum class TypeArrow { GreenLeft = 0, GreenRight = 1, GreenUp = 2, GreenDown = 3, RedRight = 4, RedLeft = 5 };

// Fires an arrow from the pool every timeBetweenShots seconds of game time while anything on
// playerLayer is within playerRange of it. It does not aim: the arrow flies its own way.
class Turret : public Component {
public:
    float playerRange = 10;
    LayerMask playerLayer;  // empty: the "Player" layer
    bool playerInRange = false;
    Ref<GameObject> firePoint;
    float timeBetweenShots = 1;
    double timestamp = 0;  // game time of the next allowed shot
    std::string arrow;     // taken from typeArrow at start
    float rotation = 0;    // of the shots, degrees
    TypeArrow typeArrow = TypeArrow::GreenLeft;

    // The content name and shot rotation of each arrow type.
    static const char* ContentName(TypeArrow type);
    static float ShotRotation(TypeArrow type);

    void Start() override;
    void Update() override;
};

}  // namespace pk

PK_ENUM_NAMES(pk::TypeArrow, {{"GreenLeft", pk::TypeArrow::GreenLeft},
                              {"GreenRight", pk::TypeArrow::GreenRight},
                              {"GreenUp", pk::TypeArrow::GreenUp},
                              {"GreenDown", pk::TypeArrow::GreenDown},
                              {"RedRight", pk::TypeArrow::RedRight},
                              {"RedLeft", pk::TypeArrow::RedLeft}});
