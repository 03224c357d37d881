#pragma once
#include "engine/store/KeyValueStore.hpp"

namespace pk {

// The save store of the running game: the run context's. Outside any run (a test that built
// no context) it is a store in memory that logs an error for every write, since nothing
// written there is ever saved.
class Prefs {
public:
    static KeyValueStore& Get();
};

}  // namespace pk
