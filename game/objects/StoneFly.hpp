#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// A flying or rolling stone that breaks (its object is destroyed) on the first body tagged
// "Dangers" it hits.
class StoneFly : public Component {
public:
    void OnCollisionEnter2D(const Collision2D& c) override;
};

}  // namespace pk
