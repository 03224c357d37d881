#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Routine.hpp"

namespace pk {

class Signal;

namespace detail {
// Waits for the next Fire of a signal. It leaves nothing registered with the signal: the
// routine's promise watches the signal's life, so either side may go first.
struct SignalAwaiter {
    const Signal* signal;
    bool await_ready() const noexcept { return false; }
    inline void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
static_assert(std::is_trivially_destructible_v<SignalAwaiter>);
}  // namespace detail

// Something that happens, maybe many times, that routines can wait for:
//   Signal opened;              // a member of the door
//   opened.Fire();              // when it opens
//   co_await door->opened;      // in a routine: resumes after the next Fire
// Waits end once a frame, after Update, however often the signal fired since. A signal
// destroyed while waited for ends the wait too, as a tween does with its target: a routine
// that cannot tell keeps a Ref to the signal's owner and looks at it after the wait. (The
// wait yields nothing on purpose: GCC 12 miscompiles a co_await used as an if or while
// condition.) Main thread only.
class Signal {
public:
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    void Fire() { ++*fires_; }
    uint64_t Fires() const { return *fires_; }

    detail::SignalAwaiter operator co_await() const { return {this}; }

private:
    friend struct detail::SignalAwaiter;
    // Shared only so that waiting routines can watch its life; nobody else holds it.
    std::shared_ptr<uint64_t> fires_ = std::make_shared<uint64_t>(0);
};

void detail::SignalAwaiter::await_suspend(Routine::Handle h) {
    const uint64_t* fires = signal->fires_.get();
    uint64_t seen = *fires;
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.condition = RoutineCondition([fires, seen] { return *fires != seen; });
    w.watched = true;
    h.promise().wait = w;
    h.promise().watch = signal->fires_;
}

}  // namespace pk
