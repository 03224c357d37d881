#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Routine.hpp"

namespace pk {

class Component;
struct Clock;

// Routine frames this thread keeps for reuse: bounded by the most routines alive at once, so
// a long run that keeps starting routines must not see it grow (the soak checks).
std::size_t PooledRoutineFrames();

// Owns every running routine. Each routine belongs to a component and ends when that
// component's object is destroyed or deactivated, or the component is stopped.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle h);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle h) const;
    size_t Count() const;

    // Resumes every routine whose wait is over. fixedStep: only those waiting for a physics step.
    void Tick(bool fixedStep = false);
    void Clear();

    // Used by the awaiters while a routine suspends.
    void BeginWait(Routine::promise_type& p);
    uint64_t StartChild(uint64_t parentId, Routine::Handle child);

private:
    struct Entry {
        uint64_t id;
        Component* owner;
        Routine::Handle handle;
        bool running = false;
        bool stopped = false;
    };
    Entry* FindEntry(uint64_t id);
    const Entry* FindEntry(uint64_t id) const;
    void Resume(Entry& e);
    bool Ready(const Entry& e, bool fixedStep) const;
    void Sweep();

    const Clock& clock_;
    std::vector<Entry> entries_;
    std::vector<uint64_t> tickIds_;  // reused every tick, so a frame allocates nothing
    uint64_t nextId_ = 1;
    int depth_ = 0;
};

}  // namespace pk
