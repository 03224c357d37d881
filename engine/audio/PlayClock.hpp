#pragma once
#include <cmath>

namespace pk {

// Where in a clip a playing sound is, driven by the frame clock.
struct PlayClock {
    double length = 0, position = 0;
    bool loop = false, playing = false;

    void Start(double clipLength, bool looping) {
        length = clipLength;
        loop = looping;
        position = 0;
        playing = clipLength > 0;
    }
    void Stop() {
        playing = false;
        position = 0;
    }
    void Advance(double dt) {
        if (!playing) return;
        position += dt;
        if (position < length) return;
        if (loop)
            position = std::fmod(position, length);
        else
            Stop();
    }
};

}  // namespace pk
