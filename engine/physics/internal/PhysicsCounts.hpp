#pragma once

namespace pk {

// The physics module's change count for one world (kept in Engine::parts()).
struct PhysicsCounts {
    // Bumped whenever a physics component of the world is freed: component lists may then
    // have lost an entry and gained another in place, which their begin/end pointers would
    // not show.
    unsigned long partsRemoved = 0;
};

}  // namespace pk
