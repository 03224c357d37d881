/*
 * Hands out the store set last, or one shared in-memory store while none is set.
 */
#include "engine/store/Prefs.hpp"

#include "engine/store/MemoryStore.hpp"

namespace pk {

namespace {
KeyValueStore* g_store = nullptr;
}

KeyValueStore& Prefs::Get() {
    if (g_store) return *g_store;
    static MemoryStore fallback;
    return fallback;
}

void Prefs::Set(KeyValueStore* store) { g_store = store; }

}  // namespace pk
