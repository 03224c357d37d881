#pragma once

namespace pk {

// Which catalogue level the loaded level scene is. The current level (CurrentLevel) unless
// a level map or the intro started another one; kept for the run, so that a respawn or a
// restart of a replayed level stays on it, and cleared whenever the current level is loaded.
class PlayedLevel {
public:
    // The catalogue index of the level being played.
    static int Get();
    // A level other than the current one is about to be played (a level map's button).
    static void Set(int index);
    // The next level scene is the current level again.
    static void Clear();
    // The level being played is the player's current level, the one a win moves on from.
    static bool IsCurrent();

private:
    struct Record {
        int index = -1;  // -1: the current level
    };
};

}  // namespace pk
