#pragma once
#include "engine/core/Component.hpp"

namespace pk {

class Rigidbody2D;

// A block fixed in place by its body type that drops once the player touches it.
class Tess : public Component {
public:
    void Start() override;
    void OnCollisionEnter2D(const Collision2D& c) override;

private:
    Ref<Rigidbody2D> body_;
};

}  // namespace pk
