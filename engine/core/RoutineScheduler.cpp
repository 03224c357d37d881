#include "engine/core/RoutineScheduler.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace pk {

namespace {
// Frames are rounded up to 64 bytes; the largest kept is 4 KiB (bigger ones are rare and go
// straight to the heap). One set of lists per thread, so no lock; a frame freed on another
// thread than the one that made it simply joins that thread's lists.
constexpr std::size_t kFrameGrain = 64, kFrameBuckets = 64;
struct FramePool {
    std::array<std::vector<void*>, kFrameBuckets> free;
    ~FramePool() {
        for (auto& list : free)
            for (void* p : list) ::operator delete(p);
    }
};
// The pool sits behind plain thread-locals so that a routine destroyed while the thread winds
// down (after the owner below is gone) still finds out there is no pool and uses the heap.
thread_local FramePool* t_pool = nullptr;
thread_local bool t_poolGone = false;
struct PoolOwner {
    ~PoolOwner() {
        delete t_pool;
        t_pool = nullptr;
        t_poolGone = true;
    }
};
thread_local PoolOwner t_owner;

FramePool* Pool() {
#if defined(__SANITIZE_ADDRESS__)
    return nullptr;  // every frame from the heap, so the sanitizer sees each one come and go
#endif
    if (t_pool || t_poolGone) return t_pool;
    static_cast<void>(&t_owner);  // constructs it, so it frees the pool with the thread
    t_pool = new FramePool;
    return t_pool;
}
std::size_t FrameBucket(std::size_t size) { return (size + kFrameGrain - 1) / kFrameGrain; }
}  // namespace

std::size_t PooledRoutineFrames() {
    std::size_t n = 0;
    if (t_pool)
        for (const auto& list : t_pool->free) n += list.size();
    return n;
}

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t b = FrameBucket(size);
    FramePool* pool = b < kFrameBuckets ? Pool() : nullptr;
    if (!pool) return ::operator new(size);
    std::vector<void*>& list = pool->free[b];
    if (list.empty()) return ::operator new(b* kFrameGrain);
    void* p = list.back();
    list.pop_back();
    return p;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    std::size_t b = FrameBucket(size);
    FramePool* pool = b < kFrameBuckets ? t_pool : nullptr;
    if (!pool) {
        ::operator delete(frame);
        return;
    }
    try {
        pool->free[b].push_back(frame);
    } catch (...) {
        ::operator delete(frame);
    }
}

void Routine::promise_type::unhandled_exception() {
    Log::Error("a routine threw an exception; routines must not throw");
    std::abort();
}

void Routine::await_suspend(Handle parent) {
    auto& pp = parent.promise();
    pp.wait = {};
    pp.wait.kind = RoutineWait::Kind::Routine;
    pp.wait.routine = pp.scheduler->StartChild(pp.id, Release());
}

namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = wait;
    p.scheduler->BeginWait(p);
}
}  // namespace detail

detail::WaitAwaiter WaitSeconds(float s) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::GameTime;
    w.until = s;
    return {std::move(w)};
}
detail::WaitAwaiter WaitRealSeconds(float s) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealTime;
    w.until = s;
    return {std::move(w)};
}
detail::WaitAwaiter WaitFlag(const bool& flag) {
    return WaitUntil([f = &flag] { return *f; });
}
detail::WaitAwaiter WaitFlag(const std::atomic<bool>& flag) {
    return WaitUntil([f = &flag] { return f->load(); });
}
detail::WaitAwaiter NextFrame() {
    RoutineWait w;
    w.kind = RoutineWait::Kind::NextFrame;
    return {std::move(w)};
}
detail::WaitAwaiter WaitFixedStep() {
    RoutineWait w;
    w.kind = RoutineWait::Kind::FixedStep;
    return {std::move(w)};
}
detail::WaitAwaiter WaitRoutine(RoutineHandle other) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Routine;
    w.routine = other.id;
    return {std::move(w)};
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

// Durations become absolute deadlines on the clock they count on.
void RoutineScheduler::BeginWait(Routine::promise_type& p) {
    if (p.wait.kind == RoutineWait::Kind::GameTime) p.wait.until += clock_.time;
    if (p.wait.kind == RoutineWait::Kind::RealTime) p.wait.until += clock_.unscaledTime;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    Routine::Handle h = routine.Release();
    uint64_t id = nextId_++;
    h.promise().scheduler = this;
    h.promise().id = id;
    entries_.push_back({id, owner, h});
    // Runs at once up to its first wait, as callers expect.
    Resume(entries_.back());
    Sweep();
    return IsRunning({id}) ? RoutineHandle{id} : RoutineHandle{};
}

uint64_t RoutineScheduler::StartChild(uint64_t parentId, Routine::Handle child) {
    Entry* parent = FindEntry(parentId);
    uint64_t id = nextId_++;
    child.promise().scheduler = this;
    child.promise().id = id;
    entries_.push_back({id, parent ? parent->owner : nullptr, child});
    // The child runs at once up to its first wait; the parent waits for it to end.
    size_t idx = entries_.size() - 1;
    entries_[idx].running = true;
    ++depth_;
    child.resume();
    --depth_;
    entries_[idx].running = false;
    return id;
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(uint64_t id) {
    for (auto& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}
const RoutineScheduler::Entry* RoutineScheduler::FindEntry(uint64_t id) const {
    for (auto& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

void RoutineScheduler::Stop(RoutineHandle h) {
    if (Entry* e = FindEntry(h.id)) e->stopped = true;
    if (depth_ == 0) Sweep();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : entries_)
        if (e.owner == owner) e.stopped = true;
    if (depth_ == 0) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    const Entry* e = FindEntry(h.id);
    return e && !e->stopped && !e->handle.done();
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (auto& e : entries_)
        if (!e.stopped && !e.handle.done()) ++n;
    return n;
}

void RoutineScheduler::Resume(Entry& entry) {
    uint64_t id = entry.id;
    entry.running = true;
    entry.handle.promise().wait = {};
    entry.handle.promise().watch.reset();
    Routine::Handle h = entry.handle;
    ++depth_;
    h.resume();
    --depth_;
    // entries_ may have grown while it ran; find it again.
    if (Entry* e = FindEntry(id)) e->running = false;
}

bool RoutineScheduler::Ready(const Entry& e, bool fixedStep) const {
    const RoutineWait& w = e.handle.promise().wait;
    if (fixedStep) return w.kind == RoutineWait::Kind::FixedStep;
    switch (w.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameTime:
            return clock_.time >= w.until - 1e-9;
        case RoutineWait::Kind::RealTime:
            return clock_.unscaledTime >= w.until - 1e-9;
        case RoutineWait::Kind::Until:
            if (w.watched && e.handle.promise().watch.expired()) return true;
            return w.condition();
        case RoutineWait::Kind::Routine: {
            const Entry* other = FindEntry(w.routine);
            return !other || other->stopped || other->handle.done();
        }
        case RoutineWait::Kind::FixedStep:
            return false;
    }
    return false;
}

void RoutineScheduler::Tick(bool fixedStep) {
    // Only routines that existed when the tick began; ones started now wait for the next.
    if (entries_.empty()) return;
    tickIds_.clear();
    for (auto& e : entries_) tickIds_.push_back(e.id);
    for (size_t i = 0; i < tickIds_.size(); ++i) {
        uint64_t id = tickIds_[i];
        Entry* e = FindEntry(id);
        if (!e || e->stopped || e->running || e->handle.done()) continue;
        if (!Ready(*e, fixedStep)) continue;
        Resume(*e);
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (depth_ > 0) return;
    for (auto& e : entries_) {
        bool finished = e.stopped || e.handle.done();
        if (finished && !e.running) {
            e.handle.destroy();
            e.handle = {};
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_) e.stopped = true;
    depth_ = 0;
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
    entries_.clear();
}

}  // namespace pk
