#pragma once
#include <cstdint>

namespace pk {

// Change counts of one world. Systems compare them with what they saw last to skip work while
// nothing changed (the physics step's passes over colliders and watched transforms, see
// docs/performance.md), so they must count this world's objects only: an engine beside it (a
// test's, a tool's) never moves them.
struct WorldCounters {
    uint64_t nextObjectId = 1;
    // Layer changes and components added or removed, on any object of the world.
    unsigned long structureChanges = 0;
    // The last version handed to a transform (Transform::version()).
    unsigned transformVersion = 0;
    // Changes of watched transforms (Transform::Watch()).
    unsigned long watchedChanges = 0;
    // SetParent calls that moved a transform to another parent.
    unsigned long parentChanges = 0;

    bool operator==(const WorldCounters&) const = default;
};

}  // namespace pk
