#pragma once
#include <string>

#include "engine/core/Registry.hpp"
#include "engine/core/Routine.hpp"
#include "game/objects/PlateBase.hpp"

namespace pk {

// The five-frame plates: the press and release animations every member plays.
class PushButtonBase : public PlateBase {
public:
    static constexpr float kFrameTime = 0.07f;  // game seconds between frames

    std::string Frame00, Frame01, Frame02, Frame03, Frame04;  // Frame00 up (rest), Frame04 down

    Routine PushedButton();
    Routine NotPushedButton();

protected:
    // A new animation starts at every press and release; an older one still running is left
    // alone, so when they overlap the frame set last shows.
    void PlayPushed() { StartRoutine(PushedButton()); }
    void PlayReleased() { StartRoutine(NotPushedButton()); }
};

// The fields every five-frame plate shows to scene files.
template <class T>
TypeBuilder<T>& PlateFields(TypeBuilder<T>& t) {
    return PlateBaseFields(t)
        .Field("Frame00", &T::Frame00)
        .Field("Frame01", &T::Frame01)
        .Field("Frame02", &T::Frame02)
        .Field("Frame03", &T::Frame03)
        .Field("Frame04", &T::Frame04);
}

}  // namespace pk
