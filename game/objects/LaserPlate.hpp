#pragma once
#include "game/objects/CountingPlate.hpp"

namespace pk {

// A counting plate that switches a laser off while anything stands on it.
class LaserPlate : public CountingPlate {
public:
    Ref<GameObject> Laser;  // holds the laser, on itself or a child

    void Update() override;

private:
    bool reportedNoLaser_ = false;
};

template <class T>
TypeBuilder<T>& LaserPlateFields(TypeBuilder<T>& t) {
    return PlateFields(t).Field("Laser", &T::Laser).Required();
}

}  // namespace pk
