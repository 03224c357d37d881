#pragma once
#include <atomic>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/RoutineCondition.hpp"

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
    double until = 0;            // GameTime / RealTime: resume when the clock reaches it
    RoutineCondition condition;  // Until: resume once it returns true
    bool watched = false;        // Until: also over once the promise's watch has expired
    uint64_t routine = 0;        // Routine: resume when that routine has ended
};

// The return type of a resumable routine:
//   Routine Blink() { co_await WaitSeconds(0.5f); ... }
// Start it with Component::StartRoutine(Blink()); it runs at once up to its first wait.
// GCC 12 destroys the temporaries of a co_await expression twice: wait conditions are
// checked for it at compile time; anything else with a destructor (a std::function or
// std::string argument, a tween's OnComplete) is made in a statement of its own and then
// awaited. It also miscompiles a co_await used as an if or while condition, which is why
// no wait here yields a value.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        // The life of what a watched wait reads through its condition: once it expires the
        // wait is over and the condition is not asked again. Cleared on resume.
        std::weak_ptr<const void> watch;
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
static_assert(std::is_trivially_destructible_v<WaitAwaiter>);

// One message per way a condition can be refused, so the compiler says which one it is.
template <class F>
constexpr void CheckCondition() {
    static_assert(std::is_invocable_r_v<bool, const F&>, "a wait condition must be callable as bool() const");
    static_assert(std::is_trivially_copyable_v<F>,
                  "a wait condition may capture only pointers, references, this or plain values: no "
                  "std::function, std::string, shared_ptr or Ref (GCC 12 destroys a co_await's temporaries "
                  "twice, and the wait keeps a bitwise copy)");
    static_assert(sizeof(F) <= RoutineCondition::kCapacity && alignof(F) <= RoutineCondition::kAlignment,
                  "a wait condition may capture at most four pointers' worth: point to a struct instead");
}

inline WaitAwaiter Until(RoutineCondition condition) {
    WaitAwaiter a;
    a.wait.kind = RoutineWait::Kind::Until;
    a.wait.condition = condition;
    return a;
}
}  // namespace detail

// Seconds of game time: frozen while the time scale is 0.
detail::WaitAwaiter WaitSeconds(float seconds);
// Seconds of real (unscaled) time: runs on during a pause.
detail::WaitAwaiter WaitRealSeconds(float seconds);
// Resumes, at the earliest on the next tick, once condition() is true; it is asked once a
// frame after Update. What it reads must outlive the wait: the routine's own component
// (this), or state the routine's frame keeps.
template <class F>
detail::WaitAwaiter WaitUntil(F condition) {
    detail::CheckCondition<F>();
    return detail::Until(RoutineCondition(condition));
}
template <class F>
detail::WaitAwaiter WaitWhile(F condition) {
    detail::CheckCondition<F>();
    return detail::Until(RoutineCondition([condition] { return !static_cast<bool>(condition()); }));
}
// Until the flag reads true. The flag must outlive the wait, as for WaitUntil.
detail::WaitAwaiter WaitFlag(const bool& flag);
// A flag set by another thread.
detail::WaitAwaiter WaitFlag(const std::atomic<bool>& flag);
detail::WaitAwaiter NextFrame();
// Resumes right after the next physics step.
detail::WaitAwaiter WaitFixedStep();
detail::WaitAwaiter WaitRoutine(RoutineHandle other);

}  // namespace pk
