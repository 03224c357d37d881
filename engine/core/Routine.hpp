#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace pk {

class RoutineScheduler;

// Identifies a running routine; stale handles are harmless.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// What a suspended routine waits for. The scheduler checks it once a frame, after Update.
struct RoutineWait {
    enum class Kind { None, NextFrame, GameTime, RealTime, Until, Routine, FixedStep };
    Kind kind = Kind::None;
    double until = 0;                 // GameTime / RealTime: resume when the clock reaches it
    std::function<bool()> condition;  // Until: resume once it returns true
    uint64_t routine = 0;             // Routine: resume when that routine has ended
};

// The return type of a resumable routine:
//   Routine Blink() { co_await WaitSeconds(0.5f); ... }
// Start it with Component::StartRoutine(Blink()); it runs at once up to its first wait.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        RoutineScheduler* scheduler = nullptr;
        uint64_t id = 0;
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Routine frames come from per-size free lists: a game starts and ends routines all
        // the time (pickups, pauses, fades), and after the first of each kind that costs no
        // trip to the heap.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }
    Handle Release() { return std::exchange(h_, {}); }
    bool Valid() const { return static_cast<bool>(h_); }

    // Awaiting a Routine inside another starts it under the same owner and waits for it to end.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// Seconds of game time: frozen while the time scale is 0.
detail::WaitAwaiter WaitSeconds(float seconds);
// Seconds of real (unscaled) time: runs on during a pause.
detail::WaitAwaiter WaitRealSeconds(float seconds);
// GCC 12 destroys the temporaries of a co_await expression twice: a condition's lambda must
// capture only pointers, references or this (trivially destructible captures).
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
detail::WaitAwaiter WaitWhile(std::function<bool()> condition);
detail::WaitAwaiter NextFrame();
// Resumes right after the next physics step.
detail::WaitAwaiter WaitFixedStep();
detail::WaitAwaiter WaitRoutine(RoutineHandle other);

}  // namespace pk
