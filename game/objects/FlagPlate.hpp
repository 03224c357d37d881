#pragma once
#include <string>

#include "game/objects/PlateBase.hpp"

namespace pk {

class Collider2D;

// The two-frame plates, which remember a box and the player separately: the sprite stays
// down while either is on the plate, but the pressed state drops as soon as one leaves.
class FlagPlate : public PlateBase {
public:
    std::string Frame00, Frame01;  // up, down
    bool boxEnter = false;
    bool playerEnter = false;

    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;
};

template <class T>
TypeBuilder<T>& FlagPlateFields(TypeBuilder<T>& t) {
    return PlateBaseFields(t)
        .Field("Frame00", &T::Frame00)
        .Field("Frame01", &T::Frame01)
        .Field("boxEnter", &T::boxEnter)
        .Field("playerEnter", &T::playerEnter);
}

}  // namespace pk
