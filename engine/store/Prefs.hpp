#pragma once
#include "engine/store/KeyValueStore.hpp"

namespace pk {

// The save store the running game reads and writes. The app opens the real one at start-up;
// until then (and in tests that set none) an in-memory store stands in.
class Prefs {
public:
    static KeyValueStore& Get();
    static void Set(KeyValueStore* store);
};

}  // namespace pk
