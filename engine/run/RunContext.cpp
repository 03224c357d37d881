/*
 * Sets up and tears down the state of one run and makes it reachable through a global pointer. The
 * constructor fills in what the caller left out and then makes itself and its trace current; the
 * destructor ends the services while both are still current, then restores the previous pair.
 * Nested contexts must therefore be destroyed in reverse order, or the pointer would return to one
 * that is gone.
 */
#include "engine/run/RunContext.hpp"

#include "engine/store/MemoryStore.hpp"

namespace pk {

namespace {
RunContext* g_current = nullptr;
}

RunContext::RunContext() : RunContext(Parts{}) {}

RunContext::RunContext(Parts parts)
    : store_(parts.store ? std::move(parts.store) : std::make_unique<MemoryStore>()),
      clock_(parts.clock ? std::move(parts.clock) : std::make_unique<SystemWallClock>()),
      devices_(std::move(parts.devices)) {
    // Only the empty entries are filled, so a caller may supply some services and script the rest.
    // The log and the answers are declared before devices_, so they outlive it.
    DeviceServices scripted = MakeScriptedDevices(deviceLog_, deviceAnswers_);
    if (!devices_.urls) devices_.urls = std::move(scripted.urls);
    if (!devices_.sharing) devices_.sharing = std::move(scripted.sharing);
    if (!devices_.notifications) devices_.notifications = std::move(scripted.notifications);
    if (!devices_.apps) devices_.apps = std::move(scripted.apps);
    if (!devices_.photos) devices_.photos = std::move(scripted.photos);
    if (!devices_.vibrator) devices_.vibrator = std::move(scripted.vibrator);
    previous_ = g_current;
    previousTrace_ = &Trace::Current();
    g_current = this;
    Trace::SetCurrent(&trace_);
}

RunContext::~RunContext() {
    // Services first, newest first: they may still write to the store and the trace.
    for (;;) {
        std::shared_ptr<void> last;
        {
            std::lock_guard lock(slotsMutex_);
            // Tested anew each round, so a service created by another's destructor is destroyed as
            // well.
            if (slots_.empty()) break;
            last = std::move(slots_.back().service);
            slots_.pop_back();
        }
        last.reset();  // outside the lock: a service's destructor may look up another
    }
    g_current = previous_;
    Trace::SetCurrent(previousTrace_);
}

RunContext* RunContext::Current() { return g_current; }

// The lock covers the search, not the use of the result: the pointer is good until PutSlot
// replaces the service or the context ends.
void* RunContext::FindSlot(std::type_index t) const {
    std::lock_guard lock(slotsMutex_);
    for (const Slot& s : slots_)
        if (s.type == t) return s.service.get();
    return nullptr;
}

void* RunContext::PutSlot(std::type_index t, std::shared_ptr<void> service) {
    // Declared before the lock so that it is destroyed after the lock is released; the old
    // service's destructor then runs outside it.
    std::shared_ptr<void> replaced;
    std::lock_guard lock(slotsMutex_);
    void* raw = service.get();
    for (Slot& s : slots_)
        if (s.type == t) {
            // The new service keeps the old one's place, and with it its turn in the order of
            // destruction.
            replaced = std::exchange(s.service, std::move(service));
            return raw;
        }
    slots_.push_back({t, std::move(service)});
    return raw;
}

WallClock& RunClock() {
    if (RunContext* c = RunContext::Current()) return c->clock();
    static SystemWallClock system;
    return system;
}

}  // namespace pk
