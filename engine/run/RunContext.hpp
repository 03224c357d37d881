#pragma once
#include <memory>
#include <mutex>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Trace.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/device/DeviceServices.hpp"
#include "engine/device/ScriptedDevices.hpp"
#include "engine/store/KeyValueStore.hpp"

namespace pk {

// Everything that lives for a whole run: the save store, the trace, the wall clock, the
// device services, and the run-wide services the game keeps here (each under its type).
// The app builds one before the engine and destroys it after, so whatever a component
// writes while the game shuts down still reaches the store and the trace. A test builds one
// with fakes; contexts nest (the newest is current until it is destroyed).
class RunContext {
public:
    struct Parts {
        std::unique_ptr<KeyValueStore> store;  // none: an in-memory store (tests)
        std::unique_ptr<WallClock> clock;      // none: the system clock
        DeviceServices devices;                // any left out: scripted ones (no effect outside)
    };

    RunContext();
    explicit RunContext(Parts parts);
    ~RunContext();
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    // The context of the running game, or null outside any run.
    static RunContext* Current();

    KeyValueStore& store() { return *store_; }
    Trace& trace() { return trace_; }
    WallClock& clock() { return *clock_; }
    DeviceServices& devices() { return devices_; }
    // What the scripted devices recorded and will answer (those left out of Parts).
    ScriptedDeviceLog& deviceLog() { return deviceLog_; }
    ScriptedDeviceAnswers& deviceAnswers() { return deviceAnswers_; }

    // A run-wide service by type, made (default-constructed) on first use; safe from any
    // thread. Services are destroyed before the store, newest first.
    template <class T>
    T& Get();
    template <class T>
    T* Find();
    template <class T>
    T& Put(std::unique_ptr<T> service);

private:
    struct Slot {
        std::type_index type;
        std::shared_ptr<void> service;
    };
    void* FindSlot(std::type_index t) const;
    void* PutSlot(std::type_index t, std::shared_ptr<void> service);

    ScriptedDeviceLog deviceLog_;
    ScriptedDeviceAnswers deviceAnswers_;
    std::unique_ptr<KeyValueStore> store_;
    Trace trace_;
    std::unique_ptr<WallClock> clock_;
    DeviceServices devices_;
    mutable std::recursive_mutex slotsMutex_;  // worker threads read services too (downloads)
    std::vector<Slot> slots_;
    RunContext* previous_ = nullptr;
    Trace* previousTrace_ = nullptr;
};

template <class T>
T* RunContext::Find() {
    return static_cast<T*>(FindSlot(typeid(T)));
}

template <class T>
T& RunContext::Get() {
    std::lock_guard lock(slotsMutex_);
    for (Slot& s : slots_)
        if (s.type == typeid(T)) return *static_cast<T*>(s.service.get());
    auto made = std::make_shared<T>();
    slots_.push_back({typeid(T), made});
    return *made;
}

template <class T>
T& RunContext::Put(std::unique_ptr<T> service) {
    return *static_cast<T*>(PutSlot(typeid(T), std::shared_ptr<T>(std::move(service))));
}

// The current run's service of type T. Outside any run (a test that built no context) there
// is one of each kind for the whole process.
template <class T>
T& RunService() {
    if (RunContext* c = RunContext::Current()) return c->Get<T>();
    static T outside;
    return outside;
}

// The current run's wall clock; outside any run, the system's.
WallClock& RunClock();

}  // namespace pk
