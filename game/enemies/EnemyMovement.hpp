#pragma once
#include "engine/core/Component.hpp"

namespace pk {

class Rigidbody2D;

// A patrolling enemy that rolls back and forth between two points by turning its round body:
// on the ground the turn rolls it (turning clockwise rolls it right). It sets off to the left.
class EnemyMovement : public Component {
public:
    Ref<Rigidbody2D> rb;
    int moveSpeed = 200;  // degrees per second of turning
    int speed = 0;
    Ref<GameObject> point1;  // the left turning point
    Ref<GameObject> point2;  // the right one

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace pk
