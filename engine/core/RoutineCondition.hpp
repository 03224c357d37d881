#pragma once
#include <cstddef>
#include <new>
#include <type_traits>

namespace pk {

// A routine's wait condition held by value: the callable's bytes in a small buffer and the
// function that asks it. Trivially copyable, so a wait costs no heap and runs no destructor,
// which is also what makes a condition safe as a co_await temporary (GCC 12 destroys those
// twice; twice nothing is nothing).
class RoutineCondition {
public:
    static constexpr std::size_t kCapacity = 4 * sizeof(void*);
    static constexpr std::size_t kAlignment = alignof(std::max_align_t);

    RoutineCondition() = default;
    template <class F>
    explicit RoutineCondition(const F& condition) : ask_(&Ask<F>) {
        ::new (static_cast<void*>(bytes_)) F(condition);
    }

    bool Empty() const { return ask_ == nullptr; }
    bool operator()() const { return ask_ && ask_(bytes_); }

private:
    template <class F>
    static bool Ask(const void* bytes) {
        return static_cast<bool>((*std::launder(static_cast<const F*>(bytes)))());
    }

    alignas(kAlignment) unsigned char bytes_[kCapacity] = {};
    bool (*ask_)(const void*) = nullptr;
};

// What WaitUntil and WaitWhile accept: a callable answering bool, trivially copyable (so it
// captures only pointers, references, this or plain values) and small enough for the buffer.
template <class F>
concept CanWaitUntil = std::is_invocable_r_v<bool, const F&> && std::is_trivially_copyable_v<F> &&
                           sizeof(F) <= RoutineCondition::kCapacity
                       && alignof(F) <= RoutineCondition::kAlignment;

static_assert(std::is_trivially_copyable_v<RoutineCondition>);

}  // namespace pk
